// Round-trip time of a request through the game bridge in Chromium: the game frame (a test pack
// on a second loopback origin) sends a request over its channel and waits for the reply. Beside
// it, for scale, the same game echoing over a bare MessageChannel inside its own frame.
// Prints figures; it does not pass or fail.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { build, preview } from 'vite';
import { servePacks } from '../scripts/serve-packs.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));
const repo = join(root, '..');
const rounds = Number(process.env.ROUNDS ?? 500);

execFileSync(process.execPath, [join(repo, 'games/build.mjs')], { stdio: 'inherit' });
const packs = await servePacks([join(repo, 'build/test-packs')]);
const work = mkdtempSync(join(tmpdir(), 'fyx-bridge-bench-'));
const shared = { root, configFile: false, logLevel: 'warn' };
await build({ ...shared, build: { outDir: work, emptyOutDir: true, rollupOptions: { input: join(root, 'e2e/pages/game-frame.html') } } });
const server = await preview({
  ...shared,
  build: { outDir: work },
  preview: { host: '127.0.0.1', port: 0, strictPort: true },
  plugins: [{
    name: 'dev-config',
    configurePreviewServer(s) {
      s.middlewares.use('/dev-config.json', (_req, res) => res.end(JSON.stringify({ packsOrigin: packs.origin })));
    },
  }],
});
const origin = `http://127.0.0.1:${server.httpServer.address().port}`;
const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});

try {
  const context = await browser.newContext();
  await context.route(/^(?!http:\/\/127\.0\.0\.1:)/, (route) => route.abort());
  const page = await context.newPage();
  await page.goto(`${origin}/e2e/pages/game-frame.html`);
  await page.waitForFunction(() => 'frameTest' in window);
  await page.evaluate(() => window.frameTest.start({ pack: 'well-behaved' }));
  let frame;
  while (!frame) {
    frame = page.frames().find((f) => f.url().startsWith(`${packs.origin}/well-behaved/`));
    if (!frame) await page.waitForEvent('framenavigated');
  }
  await frame.waitForFunction(() => window.probe?.arrived.some((m) => m.payload?.env === 'host'));
  const times = await frame.evaluate(async (n) => {
    // The frame's clock is coarsened to 0.1 ms: each sample is the mean of 10 sequential trips.
    const timed = async (send) => {
      const out = [];
      for (let i = 0; i < n / 10 + 5; i += 1) {
        const start = performance.now();
        for (let j = 0; j < 10; j += 1) await send();
        if (i >= 5) out.push((performance.now() - start) / 10);
      }
      return out;
    };
    const { port1, port2 } = new MessageChannel();
    port2.onmessage = (event) => port2.postMessage(event.data);
    const echo = () => new Promise((resolve) => {
      port1.onmessage = resolve;
      port1.postMessage({ v: 1, type: 'save.flush', id: 'x', payload: {} });
    });
    return {
      'bridge: save.flush': await timed(() => window.probe.request('save.flush')),
      'bridge: save.write 1 KiB': await timed(() => window.probe.request('save.write', { slot: 'bench', data: new Uint8Array(1024) })),
      'bare MessageChannel echo': await timed(echo),
    };
  }, rounds);
  const pick = (values, q) => [...values].sort((a, b) => a - b)[Math.min(values.length - 1, Math.floor(values.length * q))];
  console.log(`bridge round trip, ${rounds} requests each, in samples of 10 (ms per request):`);
  for (const [name, values] of Object.entries(times)) {
    console.log(`  ${name.padEnd(28)} median ${pick(values, 0.5).toFixed(3)}  p95 ${pick(values, 0.95).toFixed(3)}`);
  }
} finally {
  await browser.close();
  await server.close();
  packs.close();
  rmSync(work, { recursive: true, force: true });
}
