// The 3D honeycomb in the desktop shell (test-probe build) under a virtual display: draw calls
// and buffer/texture uploads per second at rest and while a tab covers it, and the main-thread
// cost of each animation frame while panning. Prints figures; it does not pass or fail.
import { readFileSync } from 'node:fs';
import { countWebGL } from '../../web/e2e/webgl.mjs';
import { launchWithScript, poll, probeScriptResult, startDisplay, stop, withHome } from './desktop.mjs';

const binary = process.argv[2];
if (!binary) throw new Error('usage: petek3d.mjs <fyx_probe>');
const SECONDS = 5;
const MIN_FRAMES = 40;
const MAX_PAN_SECONDS = 60;
const putOffRewards = readFileSync(new URL('../tests/e2e/put-off-rewards.js', import.meta.url), 'utf8');

// Runs in the page once it is up. The view calls WebGL through the prototypes, so counting
// starts even though its context exists already. Frame callbacks are timed one by one.
const script = `${countWebGL};
const frameCosts = [];
const request = window.requestAnimationFrame.bind(window);
window.requestAnimationFrame = (callback) => request((now) => {
  const start = performance.now();
  callback(now);
  frameCosts.push(performance.now() - start);
});
const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
for (let i = 0; i < 1200 && !performance.getEntriesByName('fyx:surface')[0]; i++) await pause(50);
const dialogs = await (async () => { ${putOffRewards} })();
const canvas = document.querySelector('.petek-canvas');
if (!canvas) return JSON.stringify({ error: 'no WebGL honeycomb here', dialogs });
await pause(5000); // the reveal and the dialogs' leaving settle (slowly, on software GL)
const rates = async () => {
  const from = { ...window.__gl };
  const start = performance.now();
  await pause(${SECONDS * 1000});
  const seconds = (performance.now() - start) / 1000;
  return { draws: (window.__gl.draws - from.draws) / seconds, uploads: (window.__gl.uploads - from.uploads) / seconds };
};
const rest = await rates();
const box = canvas.getBoundingClientRect();
const cx = box.left + box.width / 2;
const cy = box.top + box.height / 2;
const send = (type, x, y) => canvas.dispatchEvent(new PointerEvent(type, { pointerId: 1, clientX: x, clientY: y, buttons: type === 'pointerup' ? 0 : 1, bubbles: true }));
send('pointerdown', cx, cy);
frameCosts.length = 0;
const start = performance.now();
const stamps = [];
await new Promise((resolve) => {
  const frame = (now) => {
    stamps.push(now);
    const t = (now - start) / 1000;
    send('pointermove', cx + 200 * Math.sin(t * 2), cy + 120 * Math.sin(t * 3));
    if ((t < ${SECONDS} || stamps.length < ${MIN_FRAMES}) && t < ${MAX_PAN_SECONDS}) request(frame);
    else resolve();
  };
  request(frame);
});
send('pointerup', cx, cy);
const pan = { frames: stamps.length, costs: [...frameCosts], intervals: stamps.slice(1).map((t, i) => t - stamps[i]) };
location.hash = '#/discover';
await pause(2000);
const covered = await rates();
return JSON.stringify({ rest, pan, covered, pixelRatio: devicePixelRatio });`;

const { display, stop: stopDisplay } = await startDisplay();
const result = await withHome(async (home) => {
  const { child, probe } = launchWithScript(binary, display, home, script);
  try {
    return (await poll(() => probeScriptResult(probe), 300000)) ?? { error: 'the page never answered' };
  } finally {
    await stop(child);
  }
});
stopDisplay();

const fmt = (n) => (Number.isFinite(n) ? n.toFixed(2) : String(n));
const at = (list, q) => {
  const sorted = [...list].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
console.log('honeycomb in the desktop shell (WebKitGTK, Mesa software GL, 1280 x 800)');
if (result.error) {
  console.log(`  not measured: ${result.error}`);
} else {
  const { rest, pan, covered } = result;
  // Idle frames animate the rim glow, at most about 30 a second; only reduced motion stops them.
  console.log(`  at rest:          ${fmt(rest.draws)} draws/s, ${fmt(rest.uploads)} uploads/s`);
  console.log(`  covered by a tab: ${fmt(covered.draws)} draws/s, ${fmt(covered.uploads)} uploads/s`);
  console.log(
    `  panning:          ${pan.frames} frames, frame callback ms median ${fmt(at(pan.costs, 0.5))} p95 ${fmt(at(pan.costs, 0.95))}, ` +
      `frame interval median ${fmt(at(pan.intervals, 0.5))} ms, pixel ratio ${result.pixelRatio}`,
  );
}
