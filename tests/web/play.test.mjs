// The page played as the simulator plays: the same script gives the same trace.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { openPage, run, simulate, startBrowser, startServer } from './harness.mjs';

const stage1 = `
wait 0.1
tap 98 892
wait 1.8
tap 452 724
tap @images/stage/stage1/stage1_phone1.png
wait 1.6
`;

const stage2 = `
wait 1.8
tap 595 816
tap @images/stage/stage2/stage2_umbrella_in.png
tap @images/stage/game_getItem_done_btn_n.png
drag @images/stage/stage2/stage2_umbrella_out.png 220 700 0.3
wait 3.6
tap @images/stage/stage2/stage2_phone.png
wait 1.6
`;

let server, browser;
before(async () => {
  server = await startServer();
  browser = await startBrowser();
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

test('stage select, then Stage 1 cleared by playing it, traced as the simulator traces it', async () => {
  const page = await openPage(browser, `${server.url}play/?driven&start=select&seed=2&member=sim-member`);
  const trace = await run(page, stage1);
  assert.ok(trace.includes('0.000 scene StageScene'), trace.join('\n'));
  assert.ok(trace.some((l) => l.endsWith('scene Stage1')));
  assert.ok(trace.some((l) => l.endsWith('settings UDKey_CurStage 2')), 'the clear is stored');
  assert.ok(trace.some((l) => l.endsWith('effect sounds/sound_result_s.mp3')));
  const simulated = await simulate(['--start', 'select', '--seed', '2', '--server', server.url], stage1);
  assert.deepEqual(trace, simulated);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a Stage 2 path with the umbrella dragged onto the shelf, in steps as the simulator takes them', async () => {
  const page = await openPage(browser, `${server.url}play/?driven&start=stage:2&seed=1&member=sim-member`);
  // Carried out in three calls: each resolves to what happened since the one before.
  const lines = stage2.trim().split('\n');
  const trace = [
    ...(await run(page, lines.slice(0, 4).join('\n'))),
    ...(await run(page, lines.slice(4, 5).join('\n'))),
    ...(await run(page, lines.slice(5).join('\n'))),
  ];
  assert.ok(trace.some((l) => l.endsWith('effect sounds/sound_result_s.mp3')), trace.join('\n'));
  const simulated = await simulate(['--start', 'stage:2', '--seed', '1', '--server', server.url], stage2);
  assert.deepEqual(trace, simulated);
  await page.close();
});

test('a line that cannot be carried out rejects the run with its message, and the page plays on', async () => {
  const page = await openPage(browser, `${server.url}play/?driven&start=stage:1&seed=2`);
  await run(page, 'wait 0.5');
  await assert.rejects(run(page, 'wait 0.1\ntap @images/no/such.png'), /line 2: no visible node shows images\/no\/such.png/);
  await assert.rejects(run(page, 'jump 3'), /line 1: /);
  await assert.rejects(run(page, 'dialog ok'), /no host dialog is open/);
  const trace = await run(page, 'wait 1.3\ntap 452 724\ntap @images/stage/stage1/stage1_phone1.png\nwait 0.1');
  assert.ok(trace.some((l) => l.endsWith('settings UDKey_CurStage 2')), trace.join('\n'));
  await page.close();
});
