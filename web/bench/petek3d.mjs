// Frame figures of the 3D honeycomb in Chromium with software WebGL (SwiftShader), on the built
// client (web/dist) with the debug hook: draw calls and buffer/texture uploads per second at rest,
// with reduced motion and while a tab covers the honeycomb, and the main-thread cost of a frame
// while panning (the view's own `cpuMs`). Prints figures; it does not pass or fail.
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { countWebGL } from '../e2e/webgl.mjs';

const dist = fileURLToPath(new URL('../dist/', import.meta.url));
const SECONDS = Number(process.env.SECONDS ?? 3);
const MIN_FRAMES = 40;
const MAX_PAN_SECONDS = 60;
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.webp': 'image/webp', '.png': 'image/png', '.woff2': 'font/woff2' };

const server = createServer((request, response) => {
  const path = new URL(request.url, 'http://127.0.0.1').pathname;
  const file = path === '/' ? 'index.html' : path.slice(1);
  try {
    const ext = file.slice(file.lastIndexOf('.'));
    response.writeHead(200, { 'Content-Type': types[ext] ?? 'application/octet-stream' }).end(readFileSync(join(dist, file)));
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run'],
});

async function openHome(reducedMotion = 'no-preference') {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, reducedMotion });
  await context.route((url) => !url.href.startsWith(origin), (route) => route.abort());
  await context.addInitScript(countWebGL);
  const page = await context.newPage();
  await page.goto(`${origin}/?shellcheck`, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.__fyxShell?.surface()?.view && !document.querySelector('.splash'), null, { timeout: 60000 });
  await page.waitForFunction(() => window.__fyxShell.surface().view.motion.still, null, { timeout: 30000 });
  return { page, context };
}

/** Draws and uploads per second over the next few seconds, measured inside the page. */
function ratesAtRest(page) {
  return page.evaluate(async (seconds) => {
    const from = { ...window.__gl };
    const start = performance.now();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const elapsed = (performance.now() - start) / 1000;
    return { draws: (window.__gl.draws - from.draws) / elapsed, uploads: (window.__gl.uploads - from.uploads) / elapsed };
  }, SECONDS);
}

/** Drags the plane in circles for a few seconds, one pointer move per animation frame. */
function panCost(page) {
  return page.evaluate(async ({ seconds, MIN_FRAMES, MAX_PAN_SECONDS }) => {
    const view = window.__fyxShell.surface().view;
    const canvas = document.querySelector('.petek-canvas');
    const box = canvas.getBoundingClientRect();
    const cx = box.left + box.width / 2;
    const cy = box.top + box.height / 2;
    const send = (type, x, y) => canvas.dispatchEvent(new PointerEvent(type, { pointerId: 1, clientX: x, clientY: y, buttons: type === 'pointerup' ? 0 : 1, bubbles: true }));
    view.resetStats();
    send('pointerdown', cx, cy);
    const start = performance.now();
    await new Promise((resolve) => {
      const frame = (now) => {
        const t = (now - start) / 1000;
        send('pointermove', cx + 200 * Math.sin(t * 2), cy + 120 * Math.sin(t * 3));
        // Software WebGL on a loaded machine may manage only a few frames a second: pan until
        // enough frames for a median and a p95, within a bound.
        const enough = t >= seconds && view.frameStats().cpuMs.length >= MIN_FRAMES;
        if (!enough && t < MAX_PAN_SECONDS) requestAnimationFrame(frame);
        else resolve();
      };
      requestAnimationFrame(frame);
    });
    send('pointerup', cx, cy);
    const stats = view.frameStats();
    const sorted = (list) => [...list].sort((a, b) => a - b);
    const at = (list, q) => sorted(list)[Math.min(list.length - 1, Math.floor(q * list.length))];
    return { frames: stats.frames, cpuMedian: at(stats.cpuMs, 0.5), cpuP95: at(stats.cpuMs, 0.95), frameMedian: at(stats.frameMs, 0.5), pixelRatio: stats.pixelRatio };
  }, { seconds: SECONDS, MIN_FRAMES, MAX_PAN_SECONDS });
}

const fmt = (n) => (Number.isFinite(n) ? n.toFixed(2) : String(n));

const normal = await openHome();
const rest = await ratesAtRest(normal.page);
const pan = await panCost(normal.page);
await normal.page.evaluate(() => (location.hash = '#/discover'));
await normal.page.waitForFunction(() => document.getElementById('app')?.getAttribute('data-view') === 'tab');
const covered = await ratesAtRest(normal.page);
await normal.context.close();

const reduced = await openHome('reduce');
const still = await ratesAtRest(reduced.page);
await reduced.context.close();

console.log('honeycomb (Chromium, SwiftShader WebGL, 1280 x 800)');
console.log(`  at rest:          ${fmt(rest.draws)} draws/s, ${fmt(rest.uploads)} uploads/s`);
console.log(`  reduced motion:   ${fmt(still.draws)} draws/s, ${fmt(still.uploads)} uploads/s`);
console.log(`  covered by a tab: ${fmt(covered.draws)} draws/s, ${fmt(covered.uploads)} uploads/s`);
console.log(`  panning:          ${pan.frames} frames, cpuMs median ${fmt(pan.cpuMedian)} p95 ${fmt(pan.cpuP95)}, frame interval median ${fmt(pan.frameMedian)} ms, pixel ratio ${pan.pixelRatio}`);

await browser.close();
server.close();
