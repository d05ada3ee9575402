// Hashing a 250 MB game pack in Chromium before it is uploaded: time, and how far the page's
// memory grows while hashing (the digest reads the file in slices, so it should grow far less
// than the file). WebCrypto over the whole file is measured beside it for scale.
// Prints figures; it does not pass or fail.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, openSync, rmSync, writeSync, closeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { build, preview } from 'vite';

const root = fileURLToPath(new URL('..', import.meta.url));
const MB = 1_000_000;
const size = Number(process.env.HASH_MB ?? 250) * MB;

const work = mkdtempSync(join(tmpdir(), 'fyx-hash-bench-'));
const pack = join(work, 'pack.zip');
const chunk = Buffer.alloc(4 * MB, 0x5a);
const fd = openSync(pack, 'w');
for (let written = 0; written < size; written += chunk.length) writeSync(fd, chunk, 0, Math.min(chunk.length, size - written));
closeSync(fd);

const shared = { root, configFile: false, logLevel: 'warn' };
const out = join(work, 'dist');
await build({ ...shared, build: { outDir: out, emptyOutDir: true, rollupOptions: { input: join(root, 'bench/hash-page.html') } } });
const server = await preview({ ...shared, build: { outDir: out }, preview: { host: '127.0.0.1', port: 0, strictPort: true } });
const origin = `http://127.0.0.1:${server.httpServer.address().port}`;
const profile = join(work, 'profile');
const context = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'],
});

/** Resident memory of this bench's browser: every process started with its profile folder or under one that was. */
function browserRss() {
  const rows = execFileSync('ps', ['-e', '-o', 'pid=,ppid=,rss=,args=']).toString().trim().split('\n').map((line) => {
    const [pid, ppid, rss, ...args] = line.trim().split(/\s+/);
    return { pid: Number(pid), ppid: Number(ppid), rss: Number(rss) * 1024, args: args.join(' ') };
  });
  const tree = new Set(rows.filter(({ args }) => args.includes(profile)).map(({ pid }) => pid));
  for (let grew = true; grew; ) {
    grew = false;
    for (const { pid, ppid } of rows) if (tree.has(ppid) && !tree.has(pid)) grew = Boolean(tree.add(pid));
  }
  return rows.filter(({ pid }) => tree.has(pid)).reduce((sum, { rss }) => sum + rss, 0);
}

async function measure(page, cdp, method) {
  await cdp.send('HeapProfiler.collectGarbage');
  const base = { heap: (await cdp.send('Runtime.getHeapUsage')).usedSize, rss: browserRss() };
  let peak = { ...base };
  const running = page.evaluate((name) => window.hashBench[name](), method);
  let done = false;
  void running.finally(() => (done = true));
  while (!done) {
    const heap = (await cdp.send('Runtime.getHeapUsage')).usedSize;
    peak = { heap: Math.max(peak.heap, heap), rss: Math.max(peak.rss, browserRss()) };
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
  const { ms, hex } = await running;
  return { ms, hex, heapGrowth: peak.heap - base.heap, rssGrowth: peak.rss - base.rss };
}

try {
  await context.route(/^(?!http:\/\/127\.0\.0\.1:)/, (route) => route.abort());
  const page = await context.newPage();
  await page.goto(`${origin}/bench/hash-page.html`);
  await page.waitForFunction(() => 'hashBench' in window);
  await page.locator('#file').setInputFiles(pack);
  const cdp = await context.newCDPSession(page);
  const sliced = await measure(page, cdp, 'sliced');
  const whole = await measure(page, cdp, 'whole');
  const row = (name, r) =>
    `${name.padEnd(34)} ${(r.ms / 1000).toFixed(2).padStart(7)} s ${(r.heapGrowth / MB).toFixed(1).padStart(8)} MB ${(r.rssGrowth / MB).toFixed(1).padStart(10)} MB`;
  console.log(`\nhashing a ${size / MB} MB file in Chromium          time  JS heap+  browser RSS+`);
  console.log(row('sha256Hex, slice by slice', sliced));
  console.log(row('WebCrypto over the whole file', whole));
  if (sliced.hex !== whole.hex) console.log(`digests differ: ${sliced.hex} vs ${whole.hex}`);
} finally {
  await context.close();
  await server.close();
  rmSync(work, { recursive: true, force: true });
}
