'use strict';
// What the benchmark needs around its runs, for any server of the game's pages:
//   node ledger.js bodies COUNT         one spend body per member, for wrk's script
//   node ledger.js enter URL COUNT      creates the members, each with its starting coins
//   node ledger.js sum URL COUNT        prints the sum of the members' balances
const http = require('http');
const { encode } = require('./gameBase64');

const member = (m) => `bench-${m}`;
const [command, a, b] = process.argv.slice(2);

function post(url, page, body) {
  return new Promise((resolve, reject) => {
    const request = http.request(new URL(page, url), {
      method: 'POST',
      agent,
      headers: { 'Content-Type': 'application/x-www-form-urlencoded; charset=utf-8', 'Content-Length': body.length },
    }, (response) => {
      let text = '';
      response.on('data', (c) => { text += c; });
      response.on('end', () => resolve(JSON.parse(text)));
    });
    request.on('error', reject);
    request.end(body);
  });
}
const agent = new http.Agent({ keepAlive: true, maxSockets: 8 });

async function balances(url, count) {
  let sum = 0;
  for (let m = 0; m < count; m += 1) {
    const answer = await post(url, 'Game/Quindle/MemberInfo.jsp', `MemberID=${encode(member(m))}&Version=1`);
    if (answer.result !== 1) throw new Error(`member ${m}: ${JSON.stringify(answer)}`);
    sum += answer.Coin;
  }
  return sum;
}

(async () => {
  if (command === 'bodies') {
    const coin = encode('-1');
    for (let m = 0; m < Number(a); m += 1) console.log(`MemberID=${encode(member(m))}&Coin=${coin}`);
  } else if (command === 'enter') {
    await balances(a, Number(b));
  } else if (command === 'sum') {
    console.log(await balances(a, Number(b)));
  } else {
    throw new Error('usage: ledger.js bodies COUNT | enter URL COUNT | sum URL COUNT');
  }
  agent.destroy();
})().catch((e) => { console.error(e.message); process.exit(1); });
