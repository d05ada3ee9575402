// Time from process start to the splash's first paint in the shell, over several cold runs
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
  const env = { ...process.env, DISPLAY: display, HOME: home, XDG_RUNTIME_DIR: home, FYX_PROBE_FILE: probe };
  const started = performance.timeOrigin + performance.now();
  const child = spawn(binary, [], { env, stdio: 'ignore' });
  try {
    for (let i = 0; i < 600; i++) {
      await new Promise((resolve) => setTimeout(resolve, 20));
      try {
        const paint = JSON.parse(readFileSync(probe, 'utf8')).page?.firstPaint;
        if (paint) return paint - started;
      } catch {
        // not written yet
      }
    }
    return NaN;
  } finally {
    child.kill('SIGTERM');
    await new Promise((resolve) => child.once('exit', resolve));
    rmSync(home, { recursive: true, force: true });
  }
}

const times = [];
for (let i = 0; i < runs; i++) times.push(await once());
xvfb.kill();
times.sort((a, b) => a - b);
const fmt = (ms) => `${ms.toFixed(0)} ms`;
console.log(`process start to splash first paint (${runs} cold runs, probe polls every 100 ms):`);
console.log(`  median ${fmt(times[Math.floor(times.length / 2)])}  min ${fmt(times[0])}  max ${fmt(times.at(-1))}`);
