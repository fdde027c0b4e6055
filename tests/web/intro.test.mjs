// The way in on the page: the intro's calls, the title screen with its downloaded icons,
// and the failure dialog when the server stops answering.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { comparable, dump, findNodes, openPage, run, scriptCase, shownPixel, simulate, startBrowser, startServer } from './harness.mjs';

let browser;
const servers = [];
const server = async (options) => {
  const s = await startServer(options);
  servers.push(s);
  return s;
};
before(async () => {
  browser = await startBrowser();
});
after(async () => {
  await browser?.close();
  for (const s of servers) await s.stop();
});

test('from the intro to the title screen with the downloaded icons, then stage select and Stage 1 cleared', async () => {
  const script = scriptCase('intro_way_in');
  const [first, mid] = script.split('\ndump\n');  // up to the bar at 70 %, then on to the title screen
  const rest = script.slice(first.length + mid.length + 2 * '\ndump\n'.length);
  const forPage = await server();
  const page = await openPage(browser, `${forPage.url}play/?driven&seed=2&member=sim-member`);
  const trace = [...(await run(page, first)), ...(await run(page, 'dump'))];
  trace.push(...(await run(page, mid)));
  const title = await dump(page);
  trace.push(...(await run(page, 'dump')), ...(await run(page, rest)));
  assert.equal(title.children[0].class, 'MainScene');
  const icons = findNodes(title, (n) => /^downloads\/app_icon_.*\.png$/.test(n.image || '')).map((n) => n.image);
  assert.ok(icons.includes('downloads/app_icon_quindle.png') && icons.length >= 5, icons.join(' '));
  assert.ok(trace.some((l) => l.endsWith('scene MainScene')));
  assert.ok(trace.some((l) => l.endsWith('settings UDKey_CurStage 2')), 'Stage 1 is cleared');

  const forSim = await server();
  const simulated = await simulate(['--seed', '2', '--server', forSim.url], script);
  assert.deepEqual(comparable(trace, forPage.url), comparable(simulated, forSim.url));
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a server that never answers the fourth call: the failure dialog, and its retry starts again', async () => {
  const stalled = await server({ stall: ['/Game/Quindle/Info.jsp'] });
  const page = await openPage(browser, `${stalled.url}play/?driven&seed=2`);
  const trace = await run(page, 'settle 30');
  const failed = trace.findIndex((l) => l.includes('http-done') && l.includes('/Game/Quindle/Info.jsp 0'));
  assert.ok(failed > 0, trace.join('\n'));
  assert.ok(!trace.some((l) => l.includes('Start/Start.jsp')), 'the chain stops at the stalled call');
  const dialog = trace.find((l) => l.includes('host JniShowAlertDialog'));
  assert.ok(dialog?.includes('"오류","내 정보를 가져오는데 실패 하였습니다.'), dialog);
  // The dialog is drawn in the page, over the intro.
  const drawn = await page.evaluate(() => {
    const c = document.createElement('canvas');
    c.width = 720;
    c.height = 1280;
    const g = c.getContext('2d');
    g.drawImage(document.getElementById('canvas'), 0, 0);
    return Array.from(g.getImageData(360, 640, 1, 1).data);
  });
  assert.ok(drawn.some((v) => v > 0), 'the centre of the canvas is drawn');
  const retried = await run(page, 'dialog ok\nwait 0.1');
  assert.ok(retried.some((l) => l.includes('http POST') && l.includes('/Apps/AppsNum.jsp')), retried.join('\n'));
  await page.close();
});

test("a player's page plays the intro into the title screen by itself, its fonts and rooms arriving after the first frame", async () => {
  const served = await server();
  const page = await openPage(browser, `${served.url}play/`);
  // The title screen opens with its notice, a white host dialog across the middle.
  const white = (p) => p.every((v) => v > 240);
  const deadline = Date.now() + 20000;
  let pixel = await shownPixel(page, 200, 600);
  while (!white(pixel) && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 250));
    pixel = await shownPixel(page, 200, 600);
  }
  assert.ok(white(pixel), `the notice is not shown: ${pixel}`);
  assert.deepEqual(page.logs.filter((l) => l.startsWith('E/')), [], 'no text went undrawn');
  await page.close();
});
