// Time from process start to the splash's first paint and to the interactive home view (the
// honeycomb surface's first render) in the shell, over several cold runs
// under a virtual display. Prints figures; it does not pass or fail.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const binary = process.argv[2];
const runs = Number(process.env.RUNS ?? 5);
if (!binary) throw new Error('usage: startup.mjs <fyx_probe binary>');

const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'], {
  stdio: ['ignore', 'pipe', 'ignore'],
});
const display = await new Promise((resolve) => xvfb.stdout.once('data', (d) => resolve(`:${String(d).trim()}`)));

async function once() {
  const home = mkdtempSync(join(tmpdir(), 'fyx-bench-'));
  const probe = join(home, 'probe.json');
  const env = { ...process.env, DISPLAY: display, HOME: home, XDG_RUNTIME_DIR: home, FYX_PROBE_FILE: probe, MESA_SHADER_CACHE_DISABLE: 'true' };
  const started = performance.timeOrigin + performance.now();
  const child = spawn(binary, [], { env, stdio: 'ignore' });
  const result = { paint: NaN, surface: NaN };
  try {
    for (let i = 0; i < 600 && Number.isNaN(result.surface); i++) {
      await new Promise((resolve) => setTimeout(resolve, 20));
      try {
        const page = JSON.parse(readFileSync(probe, 'utf8')).page;
        if (page?.firstPaint) result.paint = page.firstPaint - started;
        if (page?.surfaceMark) result.surface = page.surfaceMark - started;
      } catch {
        // not written yet
      }
    }
    return result;
  } finally {
    child.kill('SIGTERM');
    await new Promise((resolve) => child.once('exit', resolve));
    // WebKit's helper processes may still write there for a moment; a leftover temp folder is harmless.
    try {
      rmSync(home, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
    } catch {}
  }
}

const results = [];
for (let i = 0; i < runs; i++) results.push(await once());
xvfb.kill();
const fmt = (ms) => `${ms.toFixed(0)} ms`;
const summary = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return `median ${fmt(sorted[Math.floor(sorted.length / 2)])}  min ${fmt(sorted[0])}  max ${fmt(sorted.at(-1))}`;
};
console.log(`desktop shell, ${runs} cold runs from process start (probe polls every 100 ms):`);
console.log(`  splash first paint      ${summary(results.map((r) => r.paint))}`);
console.log(`  interactive home view   ${summary(results.map((r) => r.surface))}`);
