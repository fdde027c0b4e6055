'use strict';
// The benchmark's peer: Node's HTTP server and better-sqlite3 (WAL) answering the game's
// MemberInfo.jsp and UpdateCoin.jsp as the reference server does, each spend one
// conditional UPDATE.
//   node server.js --db FILE [--port N]     prints "serving on http://127.0.0.1:PORT/"
const http = require('http');
const Database = require('better-sqlite3');
const { decode } = require('./gameBase64');

const MAX_BODY = 8 * 1024;
const MAX_BALANCE = 2147483647;

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}

const db = new Database(option('--db', ':memory:'));
db.pragma('journal_mode = WAL');
db.pragma('synchronous = NORMAL');
db.exec(`CREATE TABLE IF NOT EXISTS members (
  member_id BLOB PRIMARY KEY NOT NULL,
  coin INTEGER NOT NULL CHECK (coin >= 0 AND coin <= ${MAX_BALANCE}),
  app_version BLOB NOT NULL DEFAULT x'')`);
const enter = db.prepare(`INSERT INTO members (member_id, coin, app_version) VALUES (?, ?, ?)
  ON CONFLICT (member_id) DO UPDATE SET app_version = excluded.app_version RETURNING coin`);
const add = db.prepare(`UPDATE members SET coin = coin + ?2
  WHERE member_id = ?1 AND coin + ?2 BETWEEN 0 AND ${MAX_BALANCE} RETURNING coin`);
const exists = db.prepare('SELECT 1 FROM members WHERE member_id = ?');
const startingCoins = Number(option('--starting-coins', '100'));

function fields(body) {
  const out = new Map();
  for (const pair of body.split('&')) {
    if (!pair) continue;
    const eq = pair.indexOf('=');
    const key = eq < 0 ? pair : pair.slice(0, eq);
    if (!out.has(key)) out.set(key, eq < 0 ? '' : pair.slice(eq + 1));
  }
  return out;
}

const pages = {
  '/Game/Quindle/MemberInfo.jsp'(f) {
    const member = f.has('MemberID') ? decode(f.get('MemberID')) : null;
    if (!member || member.length === 0 || !f.has('Version')) return { result: -103 };
    const row = enter.get(member, startingCoins, Buffer.from(f.get('Version')));
    return { result: 1, Coin: row.coin, FaceBookShare: 0 };
  },
  '/Game/Quindle/UpdateCoin.jsp'(f) {
    const member = f.has('MemberID') ? decode(f.get('MemberID')) : null;
    const amountText = f.has('Coin') ? decode(f.get('Coin')) : null;
    if (!member || member.length === 0 || !amountText || !/^-?[0-9]+$/.test(amountText.toString())) {
      return { result: -103 };
    }
    const amount = Number(amountText.toString());
    if (!Number.isSafeInteger(amount) || amount < -MAX_BALANCE - 1 || amount > MAX_BALANCE) return { result: -103 };
    const row = add.get(member, amount);
    if (row) return { result: 1, Coin: row.coin };
    if (!exists.get(member)) return { result: -102 };
    return { result: amount < 0 ? -100 : -104 };
  },
};

function answer(response, status, object) {
  const text = JSON.stringify(object);
  response.writeHead(status, {
    'Content-Type': 'application/json; charset=utf-8',
    'Content-Length': Buffer.byteLength(text),
  });
  response.end(text);
}

const server = http.createServer((request, response) => {
  const page = pages[request.url.split('?')[0]];
  if (request.method !== 'POST' || !page) {
    request.resume();
    answer(response, 404, { result: -108 });
    return;
  }
  const chunks = [];
  let size = 0;
  request.on('data', (chunk) => {
    size += chunk.length;
    if (size > MAX_BODY) {
      answer(response, 413, { result: -108 });
      request.destroy();
      return;
    }
    chunks.push(chunk);
  });
  request.on('end', () => {
    if (size > MAX_BODY) return;
    try {
      answer(response, 200, page(fields(Buffer.concat(chunks).toString('latin1'))));
    } catch (e) {
      answer(response, 200, { result: -105 });
    }
  });
});
server.keepAliveTimeout = 30000;
server.listen(Number(option('--port', '0')), '127.0.0.1', () => {
  console.log(`serving on http://127.0.0.1:${server.address().port}/`);
});
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, () => server.close(() => { db.close(); process.exit(0); }));
}
