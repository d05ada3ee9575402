// The shell end-to-end harness: a virtual display, launches of the test-probe build with a
// temporary home, and reads of the state file the probe writes. Importing it starts the display
// before the file's tests and removes the temporary home after them.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before } from 'node:test';

export const binary = process.env.FYX_PROBE_BIN;
export const output = process.env.FYX_E2E_OUT ?? join(tmpdir(), 'fyx-e2e-output');
assert.ok(binary, 'FYX_PROBE_BIN names the test-probe build of the shell');
mkdirSync(output, { recursive: true });

export const SCREEN = { width: 1600, height: 1000 };
export const WINDOW = { width: 1280, height: 800 };
export const home = mkdtempSync(join(tmpdir(), 'fyx-e2e-'));
let display;
let xvfb;

function startDisplay() {
  return new Promise((resolve, reject) => {
    xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', `${SCREEN.width}x${SCREEN.height}x24`, '-nolisten', 'tcp'], {
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    xvfb.once('error', reject);
    xvfb.stdout.once('data', (chunk) => resolve(`:${String(chunk).trim()}`));
  });
}

function environment(probeFile) {
  const runtime = join(home, 'runtime');
  mkdirSync(runtime, { recursive: true, mode: 0o700 });
  return {
    ...process.env,
    DISPLAY: display,
    HOME: home,
    XDG_RUNTIME_DIR: runtime,
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CACHE_HOME: join(home, 'cache'),
    FYX_PROBE_FILE: probeFile ?? '',
    MESA_SHADER_CACHE_DISABLE: 'true',
  };
}

export function launch(args = [], probeFile, extraEnv = {}, command = binary) {
  const child = spawn(command, args, { env: { ...environment(probeFile), ...extraEnv }, stdio: ['ignore', 'pipe', 'pipe'] });
  // The test build writes the page's console to stdout.
  const seen = { stdout: '', stderr: '' };
  child.stdout.on('data', (chunk) => (seen.stdout += chunk));
  child.stderr.on('data', (chunk) => (seen.stderr += chunk));
  const exited = new Promise((resolve) => child.once('exit', (code, signal) => resolve({ code, signal, ...seen })));
  return { child, exited, seen };
}

export function readProbe(file) {
  try {
    return JSON.parse(readFileSync(file, 'utf8'));
  } catch {
    return null;
  }
}

// Polls the probe file until `ready` holds; fails with the last state after the bound.
export async function waitFor(file, ready, what, bound = 30000) {
  const deadline = Date.now() + bound;
  let state = null;
  while (Date.now() < deadline) {
    state = readProbe(file);
    if (state && ready(state)) return state;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(`timed out waiting for ${what}; last state: ${JSON.stringify(state)}`);
}

// A real pointer click at a point of the window (in window pixels), through the X server.
export function clickWindowAt({ x, y }) {
  const at = [String((SCREEN.width - WINDOW.width) / 2 + x), String((SCREEN.height - WINDOW.height) / 2 + y)];
  execFileSync('xdotool', ['mousemove', '--sync', ...at, 'click', '1'], { env: { ...process.env, DISPLAY: display } });
}

export function screenshot(file) {
  execFileSync('import', ['-window', 'root', file], { env: { ...process.env, DISPLAY: display } });
}

// Screenshots until a region of the window (all of it unless given, in window pixels) shows more
// than a plain colour, and returns that region's spread. Under software GL the screen lags the
// page by seconds: a check of what the page has drawn must look where only that drawing differs
// from what was on screen before, or a stale frame passes.
export async function screenshotWhenDrawn(file, { bound = 15000, region = null, spread: wanted = 0.02 } = {}) {
  const deadline = Date.now() + bound;
  const { x, y, width, height } = region ?? { x: 0, y: 0, ...WINDOW };
  const area = `${width}x${height}+${(SCREEN.width - WINDOW.width) / 2 + x}+${(SCREEN.height - WINDOW.height) / 2 + y}`;
  for (;;) {
    screenshot(file);
    const spread = Number(execFileSync('convert', [file, '-crop', area, '-format', '%[fx:standard_deviation]', 'info:']).toString());
    if (spread > wanted || Date.now() > deadline) return spread;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Left of the centre, where the splash is plain background and the home view has honeycomb cells
// (or, beside the grid, the side menu): a check that the home view is drawn looks here, so a
// lingering splash does not pass.
export const HONEYCOMB_REGION = { x: 40, y: 200, width: 256, height: 200 };

// Screenshots until the screen's pixel at `point` has `colour` (as ImageMagick writes it);
// answers the last colour seen.
export async function screenshotUntilPixel(file, point, colour, bound = 90000) {
  const deadline = Date.now() + bound;
  for (;;) {
    screenshot(file);
    const seen = execFileSync('convert', [file, '-format', `%[pixel:p{${point.x},${point.y}}]`, 'info:']).toString();
    if (seen === colour || Date.now() > deadline) return seen;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

export function windowsTitledFyx() {
  const tree = execFileSync('xwininfo', ['-root', '-tree'], { env: { ...process.env, DISPLAY: display } }).toString();
  return tree.split('\n').filter((line) => line.includes('"FYX"')).length;
}

export async function within(promise, ms, what) {
  let timer;
  const timeout = new Promise((_, reject) => (timer = setTimeout(() => reject(new Error(`${what} took over ${ms} ms`)), ms)));
  try {
    return await Promise.race([promise, timeout]);
  } finally {
    clearTimeout(timer);
  }
}

before(async () => {
  display = await startDisplay();
});

after(() => {
  xvfb?.kill();
  // WebKit's helper processes can outlive a killed shell for a moment and still write into the
  // temporary home; a leftover folder in the temp directory is harmless, a failed run is not.
  try {
    rmSync(home, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
  } catch (error) {
    console.warn(`could not remove ${home}: ${error.message}`);
  }
});
