// Playing a sample game in Chromium, on the simulated backend with the packs on a second loopback
// origin (as `make web` serves them): the time from a tap on the game's honeycomb cell to the
// game frame's load, the "playing" state and the game's first drawing (its first frame);
// and the client's memory over open and close cycles (the JS heap after a forced collection,
// and the browser's processes), after a first cycle, after ten more and after ten further: growth
// that stops in the second window is warm-up, growth that goes on is a leak.
// Prints figures; it does not pass or fail.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { memoryOf, processTree } from '../../scripts/process-memory.mjs';
import { servePacks } from '../scripts/serve-packs.mjs';
import { serveDist } from '../scripts/serve.mjs';
import { DRAWING_CALLS, goHome, memoryGrowth, playCycle } from './play-page.mjs';

const repo = fileURLToPath(new URL('../..', import.meta.url));
const SLUG = process.env.GAME ?? 'block-tower';
const CYCLES = 10;

execFileSync(process.execPath, [join(repo, 'games/build.mjs')], { stdio: 'inherit' });
const packs = await servePacks([join(repo, 'games/dist')]);
const server = await serveDist(0, { packsOrigin: packs.origin });
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run'],
});

try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.route(/^(?!http:\/\/127\.0\.0\.1:)/, (route) => route.abort());
  const page = await context.newPage();
  await page.goto(`${origin}/?shellcheck#/`, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.__fyxShell?.surface()?.view && !document.getElementById('boot'), null, { timeout: 60000 });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');

  // In the game's frame: the time of its first drawing on a canvas (the first frame
  // the game renders; it paints at the end of that animation frame).
  await context.addInitScript((calls) => {
    if (window === window.top) return;
    const proto = CanvasRenderingContext2D.prototype;
    for (const name of calls) {
      const original = proto[name];
      proto[name] = function (...args) {
        window.__firstDraw ??= Date.now();
        return original.apply(this, args);
      };
    }
  }, DRAWING_CALLS);

  /** The game's first drawing by `Date.now()`, read inside its frame. */
  async function firstFrame() {
    for (let attempt = 0; attempt < 200; attempt++) {
      const frame = page.frames().find((f) => f.url().startsWith(`${packs.origin}/${SLUG}/`));
      const drawn = await frame
        ?.evaluate(() => window.__firstDraw ?? null)
        .catch(() => null);
      if (drawn) return drawn;
      await page.waitForTimeout(50);
    }
    return NaN;
  }

  async function cycle() {
    const times = await page.evaluate(`(${playCycle})(${JSON.stringify(SLUG)})`);
    times.firstDraw = (await firstFrame()) - times.start;
    await page.evaluate(`(${goHome})()`);
    return times;
  }

  async function memory() {
    await cdp.send('HeapProfiler.collectGarbage');
    const { metrics } = await cdp.send('Performance.getMetrics');
    const heap = metrics.find((m) => m.name === 'JSHeapUsedSize').value / 2 ** 20;
    // The browser's processes are this script's descendants.
    const tree = memoryOf(processTree(process.pid).filter((pid) => pid !== process.pid));
    return { heap, ...tree };
  }

  const cycles = [await cycle()];
  const points = [await memory()];
  for (let window = 0; window < 2; window++) {
    for (let i = 0; i < CYCLES; i++) cycles.push(await cycle());
    points.push(await memory());
  }

  const sorted = (values) => [...values].sort((a, b) => a - b);
  const summary = (key) => {
    const values = sorted(cycles.map((c) => c[key]));
    return `median ${values[Math.floor(values.length / 2)].toFixed(0)} ms  min ${values[0].toFixed(0)}  max ${values.at(-1).toFixed(0)}`;
  };
  console.log(`play ${SLUG} in Chromium (SwiftShader WebGL, 1280 x 800), ${cycles.length} taps from the home view:`);
  console.log(`  tap -> game frame loaded      ${summary('frameLoad')}`);
  console.log(`  tap -> game's first drawing   ${summary('firstDraw')}`);
  console.log(`  tap -> playing                ${summary('playing')}`);
  console.log(`client memory after one open and close, after ${CYCLES} more, after ${CYCLES} further:`);
  console.log(`  JS heap (after a collection)  ${memoryGrowth(points, 'heap')}`);
  console.log(`  browser processes, PSS        ${memoryGrowth(points, 'pss')}`);
  console.log(`  browser processes, RSS        ${memoryGrowth(points, 'rss')}`);
} finally {
  await browser.close();
  server.close();
  packs.close();
}
