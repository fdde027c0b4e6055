'use strict';
// The game's Base64: the standard one with its symbols in another order.
const GAME = 'C5WhjBIvxoFiUecE+8/n79VMaXylDbRstYkuJNmzAKg41P6d3wQZp0LGrHSqfO2T';
const STANDARD = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/';
const toStandard = new Map([...GAME].map((c, i) => [c, STANDARD[i]]));
const toGame = new Map([...STANDARD].map((c, i) => [c, GAME[i]]));

function translate(text, table) {
  let out = '';
  for (const c of text) {
    if (c === '=') { out += c; continue; }
    const mapped = table.get(c);
    if (mapped === undefined) return null;
    out += mapped;
  }
  return out;
}

// The bytes of a value, or null when it is not the game's Base64.
function decode(text) {
  if (text.length % 4 !== 0) return null;
  const standard = translate(text, toStandard);
  if (standard === null || /=[^=]/.test(standard)) return null;
  return Buffer.from(standard, 'base64');
}

function encode(text) {
  return translate(Buffer.from(text, 'utf8').toString('base64'), toGame);
}

module.exports = { decode, encode };
