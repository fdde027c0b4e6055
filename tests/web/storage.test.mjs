// Progress and the member (whose coins the server keeps) stored in the browser
// storage: a reload and a closed tab find them again.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { dump, findNodes, openPage, run, startBrowser, startServer, storageWritten } from './harness.mjs';

let server, browser;
before(async () => {
  server = await startServer();
  browser = await startBrowser();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

const memberOf = (trace) => {
  const line = trace.find((l) => l.includes('/MemberInfo.jsp '));
  assert.ok(line, trace.join('\n'));
  return /MemberID=([^&]+)/.exec(line)[1];
};
const coinText = async (page) =>
  findNodes(await dump(page), (n) => typeof n.text === 'string' && n.text.endsWith(' 코인')).map((n) => n.text);
const openStageTwo = 'wait 0.1\ntap 228 892\nwait 0.1';

test('a cleared Stage 1 and the member survive a reload and a closed tab', async () => {
  const context = await browser.createBrowserContext();
  const url = `${server.url}play/?driven&start=select&seed=2`;
  const first = await openPage(browser, url, context);
  const start = await run(first, '');
  const member = memberOf(start);
  const coins = await coinText(first);
  assert.equal(coins.length, 1, 'the balance is shown');
  const played = await run(first, 'tap 98 892\nwait 1.8\ntap 452 724\ntap @images/stage/stage1/stage1_phone1.png\nwait 1.6');
  assert.ok(played.some((l) => l.endsWith('settings UDKey_CurStage 2')), played.join('\n'));
  await storageWritten(first);

  await first.reload();
  await first.evaluate(() => window.quindle.ready);
  const reloaded = await run(first, '');
  assert.equal(memberOf(reloaded), member);
  assert.deepEqual(await coinText(first), coins);
  assert.ok((await run(first, openStageTwo)).some((l) => l.endsWith('scene Stage2')), 'stage 2 is open');
  await first.close();

  const again = await openPage(browser, url, context);
  assert.equal(memberOf(await run(again, '')), member);
  assert.ok((await run(again, openStageTwo)).some((l) => l.endsWith('scene Stage2')));
  await again.close();

  // Another browser storage is another player.
  const stranger = await openPage(browser, url);
  assert.notEqual(memberOf(await run(stranger, '')), member);
  assert.ok(!(await run(stranger, openStageTwo)).some((l) => l.endsWith('scene Stage2')), 'stage 2 is locked');
  await stranger.close();
});
