// What the shell's benchmarks share: a virtual display, cold launches with a fresh home folder,
// polling, and the state file of the test-probe build.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const pause = (ms) => new Promise((done) => setTimeout(done, ms));

/** Wall-clock milliseconds, comparable with a page's `performance.timeOrigin`. */
export const now = () => performance.timeOrigin + performance.now();

/** Starts Xvfb; resolves with its display name and a function that stops it. */
export async function startDisplay() {
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const display = await new Promise((done) => xvfb.stdout.once('data', (d) => done(`:${String(d).trim()}`)));
  return { display, stop: () => xvfb.kill() };
}

/** The environment of a cold launch on `display` with `home` as its only folder. */
export function environment(display, home, extra = {}) {
  return { ...process.env, DISPLAY: display, HOME: home, XDG_RUNTIME_DIR: home, MESA_SHADER_CACHE_DISABLE: 'true', ...extra };
}

/** Runs `body` with a fresh home folder, removed after (WebKit's helpers may still write there for a moment). */
export async function withHome(body) {
  const home = mkdtempSync(join(tmpdir(), 'fyx-bench-'));
  try {
    return await body(home);
  } finally {
    try {
      rmSync(home, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
    } catch {}
  }
}

/** Polls `read` every 20 ms until it returns a value, for at most `ms`; null if it never did. */
export async function poll(read, ms = 20000) {
  for (const end = Date.now() + ms; Date.now() < end; await pause(20)) {
    const value = read();
    if (value != null) return value;
  }
  return null;
}

export function readJson(file) {
  try {
    return JSON.parse(readFileSync(file, 'utf8'));
  } catch {
    return null; // not written yet, or mid-write
  }
}

/** What the probe's script resolved with (JSON text, which the probe stores parsed), once it did. */
export function probeScriptResult(file) {
  const value = readJson(file)?.script;
  return value && typeof value === 'object' ? value : null;
}

/** Ends a launched process the orderly way and waits for it. */
export async function stop(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const exited = new Promise((done) => child.once('exit', done));
  child.kill('SIGTERM');
  await exited;
}

/** Hands a link to the running instance through a second launch; resolves once that exits. */
export function handOver(binary, env, link) {
  const second = spawn(binary, [link], { env: { ...env, FYX_PROBE_FILE: '' }, stdio: 'ignore' });
  return new Promise((done) => second.once('exit', done));
}

export const median = (values) => {
  const sorted = values.filter(Number.isFinite).sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
};

/** Launches the test-probe build in `home` with `script` as the page script (and `frameScript`, if given, in game frames); answers the child and its probe file. */
export function launchWithScript(binary, display, home, script, frameScript = null) {
  const probe = join(home, 'probe.json');
  const file = join(home, 'script.js');
  writeFileSync(file, script);
  const env = { FYX_PROBE_FILE: probe, FYX_PROBE_SCRIPT: file };
  if (frameScript) {
    env.FYX_PROBE_FRAME_SCRIPT = join(home, 'frame.js');
    writeFileSync(env.FYX_PROBE_FRAME_SCRIPT, frameScript);
  }
  const child = spawn(binary, [], { env: environment(display, home, env), stdio: 'ignore' });
  return { child, probe };
}
