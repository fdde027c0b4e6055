// The page's budgets in headless Chromium on loopback (scripts/web.sh bench):
// - bytes transferred, as sent (compressed), before the first frame (goal: at most 3 MB);
// - the time from navigation to the first frame (goal: within 1 s), a cold and a warm load;
// - Stage 1's frame time: one fixed step and a draw waited for, on a driven page.
// A browser runs outside Google Benchmark, so this is a script of its own; it prints a
// table and the JSON of the figures.
import { openPage, run, startBrowser, startServer } from '../tests/web/harness.mjs';

const rounds = Number(process.env.QUINDLE_BUDGET_ROUNDS || 5);
const frames = Number(process.env.QUINDLE_BUDGET_FRAMES || 300);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One load of the player's page in a fresh browser storage: bytes and milliseconds to the
// first frame. `warm` loads it twice in one context and measures the second.
async function firstFrame(browser, url, warm) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 720, height: 1280, deviceScaleFactor: 1 });
  if (warm) {
    await page.goto(url);
    await page.evaluate(() => window.quindle.ready);
  }
  await page.goto(url);
  const figures = await page.evaluate(async () => {
    await window.quindle.ready;
    const ms = window.quindle.firstFrameMs;
    // As sent over the wire (headers and compressed bodies) by what ended before the frame.
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    const bytes = entries.filter((e) => e.responseEnd <= ms).reduce((sum, e) => sum + e.transferSize, 0);
    // And what the page loads after it (the fonts, the rooms' pictures), once in.
    await new Promise((resolve) => {
      const check = () => (performance.getEntriesByName(new URL('later.data', location.href).href).length
        ? resolve() : setTimeout(check, 20));
      check();
    });
    const all = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
      .reduce((sum, e) => sum + e.transferSize, 0);
    return { ms, bytes, all };
  });
  await context.close();
  return figures;
}

async function stage1FrameMs(browser, url) {
  const page = await openPage(browser, `${url}play/?driven&start=stage:1&seed=2`);
  await run(page, 'wait 1');
  const ms = await page.evaluate(async (frames) => {
    // The game's own context; reading a pixel back waits until the frame is drawn.
    const gl = document.getElementById('canvas').getContext('webgl');
    const pixel = new Uint8Array(4);
    const times = [];
    for (let i = 0; i < frames; ++i) {
      const start = performance.now();
      await window.quindle.run('wait 0.0167');
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      times.push(performance.now() - start);
    }
    times.sort((a, b) => a - b);
    return { median: times[Math.floor(times.length / 2)], p95: times[Math.floor(times.length * 0.95)] };
  }, frames);
  await page.close();
  return ms;
}

const server = await startServer();
const browser = await startBrowser();
try {
  const page = `${server.url}play/`;
  const cold = [];
  const warm = [];
  for (let i = 0; i < rounds; ++i) {
    cold.push(await firstFrame(browser, page, false));
    warm.push(await firstFrame(browser, page, true));
  }
  const frame = await stage1FrameMs(browser, server.url);
  const figures = {
    bytesBeforeFirstFrame: median(cold.map((r) => r.bytes)),
    bytesBeforeFirstFrameWarm: median(warm.map((r) => r.bytes)),
    bytesWithTheRest: median(cold.map((r) => r.all)),
    firstFrameMsCold: median(cold.map((r) => r.ms)),
    firstFrameMsWarm: median(warm.map((r) => r.ms)),
    stage1FrameMsMedian: frame.median,
    stage1FrameMsP95: frame.p95,
  };
  const mb = (b) => (b / 1e6).toFixed(2) + ' MB';
  console.log(`bytes before the first frame   ${mb(figures.bytesBeforeFirstFrame)} (goal 3 MB), revalidated ${mb(figures.bytesBeforeFirstFrameWarm)}; ${mb(figures.bytesWithTheRest)} with what loads after it`);
  console.log(`navigation to the first frame  ${figures.firstFrameMsCold.toFixed(0)} ms cold, ${figures.firstFrameMsWarm.toFixed(0)} ms warm (goal 1000 ms)`);
  console.log(`Stage 1 frame (step and draw)  ${figures.stage1FrameMsMedian.toFixed(2)} ms median, ${figures.stage1FrameMsP95.toFixed(2)} ms p95`);
  console.log(JSON.stringify(figures));
} finally {
  await browser.close();
  await server.stop();
}
