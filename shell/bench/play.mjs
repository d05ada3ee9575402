// Playing a bundled sample game in the desktop shell (test-probe build) under a virtual display:
// the time from opening the game on the home view (the route a tap on its cell takes; the
// shell's page has no debug global to tap with) to the game frame's load and the "playing"
// state and to the game's first drawing, and the memory (PSS) of the shell and its helper
// processes after one open and close,
// after ten more and after ten further: growth that stops in the second window is warm-up (caches,
// compiled code), growth that goes on is a leak. Prints figures; it does not pass or fail.
import { memoryOf, processTree } from '../../scripts/process-memory.mjs';
import { DRAWING_CALLS, goHome, memoryGrowth, playCycle } from '../../web/bench/play-page.mjs';
import { launchWithScript, median, poll, probeScriptResult, readJson, startDisplay, stop, withHome } from './desktop.mjs';

const binary = process.argv[2];
if (!binary) throw new Error('usage: play.mjs <fyx_probe>');
const SLUG = process.env.GAME ?? 'block-tower';
const CYCLES = 10;
const PHASES = ['first', 'ten more', 'ten further'];
const SETTLE_MS = 3000;

// Runs in the page once the client is up. At each memory point it says so through the probe's
// "extra" field and holds still while the memory is read.
// Runs in each game frame (the probe adds it at the document's end, so a drawing made before that
// is missed and the next one counts: the figure is an upper bound). It tells the page, with the
// clock every process shares, when the game first draws on a canvas.
const frameScript = `(() => {
  const proto = CanvasRenderingContext2D.prototype;
  let told = false;
  for (const name of ${JSON.stringify(DRAWING_CALLS)}) {
    const original = proto[name];
    proto[name] = function (...args) {
      if (!told) {
        told = true;
        parent.postMessage({ fyxBenchFirstDraw: Date.now() }, '*');
      }
      return original.apply(this, args);
    };
  }
})();`;

const script = `const cycle = ${playCycle};
const drawings = [];
window.addEventListener('message', (event) => {
  if (typeof event.data?.fyxBenchFirstDraw === 'number') drawings.push(event.data.fyxBenchFirstDraw);
});
const firstDrawing = async (start) => {
  for (const end = Date.now() + 10000; Date.now() < end; await new Promise((resolve) => setTimeout(resolve, 20))) {
    const at = drawings.find((time) => time >= start);
    if (at) return at - start;
  }
  return null;
};
const home = ${goHome};
const hold = async (phase) => {
  window.__fyxProbeExtra = phase;
  await new Promise((resolve) => setTimeout(resolve, ${SETTLE_MS}));
};
for (let i = 0; i < 600 && !performance.getEntriesByName('fyx:surface')[0]; i++)
  await new Promise((resolve) => setTimeout(resolve, 50));
const cycles = [];
try {
  for (const [index, phase] of ${JSON.stringify(PHASES)}.entries()) {
    for (let i = 0; i < (index === 0 ? 1 : ${CYCLES}); i++) {
      const times = await cycle(${JSON.stringify(SLUG)});
      times.firstDraw = await firstDrawing(times.start);
      cycles.push(times);
      await home();
    }
    await hold(phase);
  }
} catch (error) {
  return JSON.stringify({ cycles, error: String(error) });
}
return JSON.stringify({ cycles });`;

const { display, stop: stopDisplay } = await startDisplay();
const result = await withHome(async (home) => {
  const { child, probe } = launchWithScript(binary, display, home, script, frameScript);
  try {
    const bound = 120000 + 2 * CYCLES * 60000;
    const memoryAt = async (phase) => {
      // The probe writes every 100 ms; the page holds still for a few seconds after saying so.
      const reached = await poll(() => {
        const state = readJson(probe);
        return state?.page?.extra === phase ? true : state?.script ? false : null; // a finished script reaches no phase
      }, bound);
      if (!reached) return null;
      await new Promise((resolve) => setTimeout(resolve, SETTLE_MS / 2));
      return memoryOf(processTree(child.pid));
    };
    const memory = [];
    for (const phase of PHASES) memory.push(await memoryAt(phase));
    const run = await poll(() => probeScriptResult(probe), bound);
    return { memory, ...run };
  } finally {
    await stop(child);
  }
});
stopDisplay();

if (result.error) console.log(`play in the shell stopped early: ${result.error}`);
const cycles = result.cycles ?? [];
const summary = (key) => {
  const values = cycles.map((c) => c[key]).filter(Number.isFinite).sort((a, b) => a - b);
  return values.length ? `median ${median(values).toFixed(0)} ms  min ${values[0].toFixed(0)}  max ${values.at(-1).toFixed(0)}` : '-';
};
console.log(`play ${SLUG} in the desktop shell, ${cycles.length} opens from the home view (by ${cycles[0]?.via ?? '-'}):`);
console.log(`  open -> game frame loaded     ${summary('frameLoad')}`);
console.log(`  open -> playing               ${summary('playing')}`);
console.log(`  open -> game's first drawing  ${summary('firstDraw')}  (upper bound, see above)`);
const points = result.memory ?? [];
if (points.length === PHASES.length && points.every(Boolean)) {
  console.log(`shell memory after one open and close, after ${CYCLES} more, after ${CYCLES} further (${points.at(-1).processes} processes):`);
  console.log(`  PSS                           ${memoryGrowth(points, 'pss')}`);
  console.log(`  RSS                           ${memoryGrowth(points, 'rss')}`);
}
