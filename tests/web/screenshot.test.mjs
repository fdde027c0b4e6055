// The canvas at the start of Stage 1 against the simulator's screenshot of the same frame.
import assert from 'node:assert/strict';
import { readFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { openPage, run, simulate, startBrowser, startServer } from './harness.mjs';

let server, browser, folder;
before(async () => {
  server = await startServer();
  browser = await startBrowser();
  folder = mkdtempSync(path.join(tmpdir(), 'quindle-shot-'));
});
after(async () => {
  await browser?.close();
  await server?.stop();
  rmSync(folder, { recursive: true, force: true });
});

// Every `step`-th pixel of the canvas and of the PNG, each as [r, g, b] rows, read in the page.
async function samples(page, png, step) {
  return page.evaluate(async (pngBase64, step) => {
    const read = (source) => {
      const c = document.createElement('canvas');
      c.width = 720;
      c.height = 1280;
      const g = c.getContext('2d');
      g.drawImage(source, 0, 0, 720, 1280);
      const data = g.getImageData(0, 0, 720, 1280).data;
      const out = [];
      for (let y = step / 2; y < 1280; y += step)
        for (let x = step / 2; x < 720; x += step) {
          const i = (y * 720 + x) * 4;
          out.push([data[i], data[i + 1], data[i + 2]]);
        }
      return out;
    };
    const image = new Image();
    image.src = 'data:image/png;base64,' + pngBase64;
    await image.decode();
    return { canvas: read(document.getElementById('canvas')), simulator: read(image) };
  }, png.toString('base64'), step);
}

test('the first frame of Stage 1 matches the simulator key pixels', async () => {
  const page = await openPage(browser, `${server.url}play/?driven&start=stage:1&seed=2&member=sim-member`);
  await run(page, '');
  const file = path.join(folder, 'stage1.png');
  await simulate(['--start', 'stage:1', '--seed', '2', '--server', server.url], `screenshot ${file}`);
  const { canvas, simulator } = await samples(page, readFileSync(file), 20);
  const differences = canvas.map((p, i) => Math.max(...p.map((v, c) => Math.abs(v - simulator[i][c]))));
  const close = differences.filter((d) => d <= 24).length / differences.length;
  const mean = differences.reduce((a, b) => a + b, 0) / differences.length;
  console.log(`# ${differences.length} key pixels: ${(close * 100).toFixed(1)}% within 24, mean difference ${mean.toFixed(2)}`);
  assert.ok(canvas.some((p) => p.some((v) => v > 40)), 'the canvas is not blank');
  assert.ok(close >= 0.98, `only ${(close * 100).toFixed(1)}% of the key pixels are close`);
  assert.ok(mean <= 4, `mean difference ${mean}`);
  await page.close();
});
