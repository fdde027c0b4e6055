// What every web test needs: the reference server serving the built page on a free
// loopback port, and Debian's Chromium, headless, driven through puppeteer-core.
import { spawn } from 'node:child_process';
import http from 'node:http';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const pageFolder = process.env.QUINDLE_WEB_PAGE || path.join(root, 'build/web');
export const serverProgram = process.env.QUINDLE_SERVER || path.join(root, 'build/server/quindle-server');
export const simProgram = process.env.QUINDLE_SIM || path.join(root, 'build/tools/sim/quindle-sim');
const chromium = process.env.QUINDLE_CHROMIUM || '/usr/bin/chromium';

// A server of its own with an empty SQLite database; `url` ends in "/". The pages named
// in `stall` are never answered: a front in this process passes everything else on.
export async function startServer({ stall = [] } = {}) {
  const folder = mkdtempSync(path.join(tmpdir(), 'quindle-web-'));
  const child = spawn(serverProgram, ['--db', path.join(folder, 'members.db'), '--port', '0', '--threads', '4',
                                      '--web', pageFolder], { stdio: ['ignore', 'pipe', 'inherit'] });
  const served = await new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /serving on (http:\/\/\S+\/)/.exec(text);
      if (found) resolve(found[1]);
    });
    child.on('exit', (code) => reject(new Error(`the server ended with ${code} before serving`)));
  });
  let front = null;
  let url = served;
  if (stall.length > 0) {
    const target = new URL(served);
    const held = new Set();
    front = http.createServer((request, response) => {
      if (stall.includes(request.url)) {
        held.add(response);
        return;
      }
      const onward = http.request({ host: target.hostname, port: target.port, path: request.url,
                                    method: request.method, headers: request.headers }, (answer) => {
        response.writeHead(answer.statusCode, answer.headers);
        answer.pipe(response);
      });
      onward.on('error', () => response.destroy());
      request.pipe(onward);
    });
    front.held = held;
    await new Promise((resolve) => front.listen(0, '127.0.0.1', resolve));
    url = `http://127.0.0.1:${front.address().port}/`;
  }
  return {
    url,
    async stop() {
      if (front) {
        for (const response of front.held) response.destroy();
        front.closeAllConnections();
        await new Promise((resolve) => front.close(resolve));
      }
      const ended = new Promise((resolve) => child.on('exit', resolve));
      child.kill('SIGTERM');
      await ended;
      rmSync(folder, { recursive: true, force: true });
    },
  };
}

// One browser, with a profile (and so a browser storage) of its own.
export async function startBrowser() {
  return puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio'],
  });
}

// A tab of the phone's design size, so that the canvas is the game's 720 x 1280 frame.
// Each context has a browser storage of its own; pass the same one to see it kept.
export async function openPage(browser, url, context) {
  const page = await (context || (await browser.createBrowserContext())).newPage();
  await page.setViewport({ width: 720, height: 1280, deviceScaleFactor: 1 });
  page.errors = [];
  page.logs = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => {
    page.logs.push(message.text());
    if (message.type() === 'error') page.errors.push(message.text());
  });
  page.on('response', (response) => {
    if (response.status() >= 400) page.errors.push(`${response.status()} ${response.url()}`);
  });
  await page.goto(url);
  await page.evaluate(() => window.quindle.ready);
  return page;
}

// The trace lines a run of script lines wrote.
export async function run(page, script) {
  const text = await page.evaluate((s) => window.quindle.run(s), script);
  return text.split('\n').filter((line) => line.length > 0);
}

// One pixel of the page as shown, [r, g, b], at a point of the 720 x 1280 frame.
export async function shownPixel(page, x, y) {
  const png = await page.screenshot({ encoding: 'base64' });
  return page.evaluate(async (png, x, y) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    return Array.from(g.getImageData(x, y, 1, 1).data.slice(0, 3));
  }, png, x, y);
}

// The running scene's tree as the simulator's dump line gives it.
export async function dump(page) {
  const lines = await run(page, 'dump');
  const line = lines.find((l) => l.startsWith('dump '));
  return JSON.parse(line.slice(5));
}

export function findNodes(node, test, found = []) {
  if (test(node)) found.push(node);
  for (const child of node.children || []) findNodes(child, test, found);
  return found;
}

// Until every write-back of the browser storage has ended.
export async function storageWritten(page) {
  await page.waitForFunction(() => {
    const s = window.Module.pineStorage;
    return s && !s.running && !s.again && s.failed === 0;
  });
}

// Trace lines as two runs can be compared: the server's address written as ORIGIN/ (they
// may use two servers), and without the completions of pictures, which arrive while game
// time passes in the simulator and only between runs in the page, in both as fast as the
// network is. What the game does with a picture shows in the lines after.
export function comparable(lines, url) {
  const pictures = new Set(lines.filter((l) => / http GET /.test(l)).map((l) => l.split(' ')[3]));
  return lines
    .filter((l) => !(/ http-done /.test(l) && pictures.has(l.split(' ')[2])))
    .map((line) => line.split(url).join('ORIGIN/'));
}

// The script lines of a simulator case in tests/scripts/.
export function scriptCase(name) {
  return readFileSync(path.join(root, 'tests/scripts', `${name}.sim`), 'utf8');
}

// The simulator's trace for the same script.
export async function simulate(args, script) {
  const child = spawn(simProgram, [...args, '-'], { stdio: ['pipe', 'pipe', 'inherit'] });
  let out = '';
  child.stdout.on('data', (chunk) => { out += chunk; });
  child.stdin.end(script.endsWith('\n') ? script : script + '\n');
  const code = await new Promise((resolve) => child.on('exit', resolve));
  if (code !== 0) throw new Error(`the simulator ended with ${code}`);
  return out.split('\n').filter((line) => line.length > 0);
}
