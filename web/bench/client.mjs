// Browser figures of the built client (web/dist) in Chromium: time to the splash's first paint
// against a blank page with the same HTML, time to the interactive home view (the honeycomb
// surface mounted, mark "fyx:surface") and to the honeycomb's first drawn frame (mark
// "fyx:petek-frame") on the simulated backend, and the core module's compressed size.
// Prints figures; it does not pass or fail.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, gzipSync } from 'node:zlib';
import { startChromium } from './chromium-start.mjs';

// DIST names another build to measure, for comparing two commits.
const dist = process.env.DIST ?? fileURLToPath(new URL('../dist/', import.meta.url));
const runs = Number(process.env.RUNS ?? 5);
const chromium = await startChromium(dist);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const blankRuns = [];
const appRuns = [];
for (let i = 0; i < runs; i++) {
  blankRuns.push(await chromium.measure(false));
  appRuns.push(await chromium.measure(true));
}
await chromium.close();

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
