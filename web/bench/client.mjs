// Browser figures of the built client (web/dist) in Chromium: time to the splash's first paint
// against a blank page with the same HTML, time to the interactive home view (the honeycomb
// surface mounted, mark "fyx:surface") and to the honeycomb's first drawn frame (mark
// "fyx:petek-frame") on the simulated backend, and the core module's compressed size. Each run gets a fresh browser context (Playwright's own temporary profile).
// Prints figures; it does not pass or fail.
import { readdirSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

// DIST names another build to measure, for comparing two commits.
const dist = process.env.DIST ?? fileURLToPath(new URL('../dist/', import.meta.url));
const runs = Number(process.env.RUNS ?? 5);
const types = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.webp': 'image/webp', '.png': 'image/png', '.woff2': 'font/woff2' };

const page = readFileSync(join(dist, 'index.html'), 'utf8');
// The same document without its scripts and stylesheet links: what the HTML alone costs.
const blank = page.replace(/<script[^>]*><\/script>/g, '').replace(/<link rel="(stylesheet|modulepreload)"[^>]*>/g, '');

const server = createServer((request, response) => {
  const path = new URL(request.url, 'http://127.0.0.1').pathname;
  if (path === '/blank.html') return response.writeHead(200, { 'Content-Type': 'text/html' }).end(blank);
  try {
    const file = path === '/' ? 'index.html' : path.slice(1);
    const ext = file.slice(file.lastIndexOf('.'));
    response.writeHead(200, { 'Content-Type': types[ext] ?? 'application/octet-stream' }).end(readFileSync(join(dist, file)));
  } catch {
    response.writeHead(200, { 'Content-Type': 'text/html' }).end(page);
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run'],
});

async function measure(path, waitForSurface) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const tab = await context.newPage();
  await tab.route((url) => !url.href.startsWith(origin), (route) => route.abort());
  await tab.goto(origin + path);
  const paint = await tab.waitForFunction(() => performance.getEntriesByName('first-contentful-paint')[0]?.startTime, null, { timeout: 20000 });
  const result = { paint: await paint.jsonValue() };
  if (waitForSurface) {
    for (const [key, name] of [['surface', 'fyx:surface'], ['frame', 'fyx:petek-frame']]) {
      const at = await tab.waitForFunction((mark) => performance.getEntriesByName(mark)[0]?.startTime, name, { timeout: 20000 }).catch(() => null);
      result[key] = at ? await at.jsonValue() : NaN;
    }
  }
  await context.close();
  return result;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const blankRuns = [];
const appRuns = [];
for (let i = 0; i < runs; i++) {
  blankRuns.push(await measure('/blank.html', false));
  appRuns.push(await measure('/?mock', true));
}
await browser.close();
server.close();

const core = readdirSync(join(dist, 'assets')).find((name) => /^index-.*\.js$/.test(name));
const coreBytes = readFileSync(join(dist, 'assets', core));
const blankPaint = median(blankRuns.map((r) => r.paint));
const appPaint = median(appRuns.map((r) => r.paint));
console.log(`Chromium, ${runs} cold runs each (median):`);
console.log(`  first paint, blank page with the same HTML  ${blankPaint.toFixed(0)} ms`);
console.log(`  first paint, client                         ${appPaint.toFixed(0)} ms  (${(appPaint / blankPaint).toFixed(2)} x blank)`);
console.log(`  interactive home view (fyx:surface)         ${median(appRuns.map((r) => r.surface)).toFixed(0)} ms`);
console.log(`  honeycomb's first frame (fyx:petek-frame)   ${median(appRuns.map((r) => r.frame)).toFixed(0)} ms`);
const sizes = (bytes) => `${bytes.length} bytes, ${gzipSync(bytes).length} gzip, ${brotliCompressSync(bytes).length} brotli`;
console.log(`core module ${core}: ${sizes(coreBytes)}`);
// Lazily loaded chunks, by the name of their entry module: the chunk itself, and with the shared
// chunks it loads beyond the core module (code two lazy chunks share lands in one of its own).
const assets = readdirSync(join(dist, 'assets'));
const read = (file) => readFileSync(join(dist, 'assets', file));
function staticImports(file, seen = new Set([file])) {
  for (const [, next] of read(file).toString().matchAll(/from\s*"\.\/([\w-]+\.js)"/g)) {
    if (next === core || seen.has(next)) continue;
    seen.add(next);
    staticImports(next, seen);
  }
  return seen;
}
for (const name of ['discover', 'watch', 'missions', 'rewards', 'make', 'store', 'messages', 'user', 'notifications', 'publish', 'admin', 'admin-fake', 'native']) {
  const file = assets.find((entry) => new RegExp(`^${name}-[\\w-]{8}\\.js$`).test(entry));
  if (!file) {
    console.log(`${name} chunk: not in the build`);
    continue;
  }
  const loaded = [...staticImports(file)];
  const together = Buffer.concat(loaded.map(read));
  console.log(`${name} chunk ${file}: ${sizes(read(file))}; with ${loaded.length - 1} shared chunk(s) it loads: ${sizes(together)}`);
}
