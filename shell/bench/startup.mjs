// Start-up and memory of the desktop shell beside a bare web view (fyx_bare_view: a plain
// WebKitGTK window of the same size showing the same client from a custom scheme of the same
// name), over several cold runs under a virtual display, interleaved so both see the same load.
//
// Start-up, from process start: the splash's first paint, the interactive home view (the
// client's "fyx:surface" mark) and the honeycomb's first drawn frame ("fyx:petek-frame"), with
// where the time went on the way: the web process's start (from /proc, to the kernel's 10 ms
// tick), then the page's own clock (navigation start, the document's response and the client's
// start-up marks: its core module run, boot, home data, 3D module, first layout of the home
// view, WebGL context).
// Memory: the proportional set size of the process and all its descendants (the web view's
// helper processes), after boot, after a first round that opens each screen once, and after fifty
// route changes handed over by second launches, beside the bare view showing the splash alone;
// then where it lies, by kind of mapping and by process.
// Beside both, the client's own time in Chromium (from navigation start, served over HTTP),
// started in the same rounds so that all three see the same load, and the page's marks there
// beside the shell's, both from navigation start.
// The first round is reported apart because a screen's first visit costs the web process its
// code, art and layers once; growth after it is what repeated use adds.
// Prints figures; it does not pass or fail.
import { spawn } from 'node:child_process';
import { writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { memoryOf, processTree, pssByKind, pssByProcess, startedAfter } from '../../scripts/process-memory.mjs';
import { PAGE_MARKS, startChromium } from '../../web/bench/chromium-start.mjs';
import { environment, handOver, median, now, pause, poll, probeScriptResult, readJson, startDisplay, stop, withHome } from './desktop.mjs';

const [shellBinary, bareBinary, dist] = process.argv.slice(2);
if (!shellBinary || !bareBinary || !dist) throw new Error('usage: startup.mjs <fyx_probe> <fyx_bare_view> <web/dist>');
const runs = Number(process.env.RUNS ?? 5);
const ROUTE_CHANGES = 50;
// One round: each screen, then back home.
const ROUTES = ['discover', '', 'hero', '', 'store', '', 'missions', '', 'settings', '', 'messages', '', 'notifications', ''];
// How long a launch may take to reach the home view before the run counts as without it.
const LAUNCH_BOUND_MS = 90000;

// The page's progress as epoch milliseconds (null until reached), as one JSON string.
const pageState = `JSON.stringify((() => {
  const at = (entry, key = 'startTime') => (entry ? performance.timeOrigin + entry[key] : null);
  const document = performance.getEntriesByType('navigation')[0];
  return {
    origin: performance.timeOrigin,
    response: document?.responseEnd ? at(document, 'responseEnd') : null,
    paint: at(performance.getEntriesByType('paint')[0]),
    ...Object.fromEntries(${JSON.stringify(Object.entries(PAGE_MARKS).map(([key, { mark }]) => [key, mark]))}.map(([key, name]) => [key, at(performance.getEntriesByName(name)[0])])),
    hash: location.hash,
  };
})())`;
// The shell's probe runs a script once the client is up: it waits there for the home view.
const shellScript = `for (let i = 0; i < 1200 && !performance.getEntriesByName('fyx:petek-frame')[0]; i++)
  await new Promise((resolve) => setTimeout(resolve, 50));
return ${pageState};`;

const { display, stop: stopDisplay } = await startDisplay();
const memoryTree = (pid) => {
  const tree = processTree(pid);
  return { ...memoryOf(tree), kinds: pssByKind(tree), roles: pssByProcess(pid, tree) };
};

/** Times relative to process start (ms); NaN where the page never got there. */
function relative(state, started, pid) {
  const out = { webProcess: startedAfter(pid, 'WebKitWebProc') };
  for (const key of ['origin', 'response', 'paint', ...Object.keys(PAGE_MARKS)]) out[key] = state?.[key] ? state[key] - started : NaN;
  return out;
}

// The shell (test-probe build), cold: start-up, then memory after boot and after the route changes.
function shellRun(measureMemory) {
  return withHome(async (home) => {
    const probe = join(home, 'probe.json');
    const script = join(home, 'script.js');
    writeFileSync(script, shellScript);
    const env = environment(display, home, { FYX_PROBE_FILE: probe, FYX_PROBE_SCRIPT: script });
    const started = now();
    const child = spawn(shellBinary, [], { env, stdio: 'ignore' });
    try {
      const state = await poll(() => probeScriptResult(probe), LAUNCH_BOUND_MS);
      const result = { times: relative(state, started, child.pid) };
      if (!measureMemory || !state?.surface) return result;
      await pause(3000);
      result.boot = memoryTree(child.pid);
      let reached = 0;
      for (let i = 0; i < ROUTE_CHANGES; i++) {
        const route = ROUTES[i % ROUTES.length];
        await handOver(shellBinary, env, `fyx://${route}`);
        const hash = `#/${route}`;
        if (await poll(() => (readJson(probe)?.page?.hash === hash ? true : null), 10000)) reached++;
        if (i + 1 === ROUTES.length) {
          await pause(3000);
          result.warm = memoryTree(child.pid);
        }
      }
      await pause(3000);
      result.routes = { ...memoryTree(child.pid), reached };
      return result;
    } finally {
      await stop(child);
    }
  });
}

// The bare view, cold: with the whole client, or with the splash alone.
function bareRun(splash, measureMemory) {
  return withHome(async (home) => {
    const script = join(home, 'state.js');
    writeFileSync(script, pageState);
    const started = now();
    const child = spawn(bareBinary, [resolve(dist), script, ...(splash ? ['--splash'] : [])], {
      env: environment(display, home),
      stdio: ['ignore', 'pipe', 'ignore'],
    });
    let last = null;
    let buffered = '';
    child.stdout.on('data', (chunk) => {
      buffered += chunk;
      const lines = buffered.split('\n');
      buffered = lines.pop();
      for (const line of lines) last = JSON.parse(line);
    });
    try {
      await poll(() => (last?.[splash ? 'paint' : 'frame'] ? true : null), LAUNCH_BOUND_MS);
      const result = { times: relative(last, started, child.pid) };
      if (measureMemory && last?.[splash ? 'paint' : 'frame']) {
        await pause(3000);
        result.boot = memoryTree(child.pid);
      }
      return result;
    } finally {
      await stop(child);
    }
  });
}

const shell = [];
const bare = [];
const splash = [];
const browser = [];
const chromium = await startChromium(resolve(dist));
for (let i = 0; i < runs; i++) {
  shell.push(await shellRun(i < 3));
  bare.push(await bareRun(false, i < 3));
  splash.push(await bareRun(true, i < 3));
  browser.push(await chromium.measure(true));
}
await chromium.close();
stopDisplay();

const ms = (value) => (Number.isFinite(value) ? `${value.toFixed(0)} ms`.padStart(8) : '       -');
const missing = (list, key) => {
  const count = list.filter((r) => !Number.isFinite(r.times[key])).length;
  return count ? `  (${count} of ${list.length} runs without it)` : '';
};
const row = (label, key) => {
  const a = median(shell.map((r) => r.times[key]));
  const b = median(bare.map((r) => r.times[key]));
  const ratio = Number.isFinite(a / b) ? `${(a / b).toFixed(2)} x` : '-';
  console.log(`  ${label.padEnd(30)} ${ms(a)}   ${ms(b)}   ${ratio.padStart(6)}${missing(shell, key)}${missing(bare, key)}`);
};
console.log(`start-up from process start, median of ${runs} cold runs each (page clock; probes poll every 100 ms)`);
console.log(`  ${''.padEnd(30)}    shell   bare view    ratio`);
row('web process started', 'webProcess');
row('navigation start', 'origin');
row('document received', 'response');
row('first paint (splash)', 'paint');
for (const [key, { label }] of Object.entries(PAGE_MARKS)) row(label, key);
console.log(`  bare view with the splash alone: first paint ${ms(median(splash.map((r) => r.times.paint)))}${missing(splash, 'paint')}`);
const home = median(shell.map((r) => r.times.surface));
const browserHome = median(browser.map((r) => r.surface));
const browserMissing = browser.filter((r) => !Number.isFinite(r.surface)).length;
console.log(`  the client's own time in Chromium (from navigation start, over HTTP): interactive home ${ms(browserHome)}` +
  `${browserMissing ? `  (${browserMissing} of ${browser.length} runs without it)` : ''}; the shell's from process start is` +
  ` ${Number.isFinite(home / browserHome) ? `${(home / browserHome).toFixed(2)} x` : '-'} that`);
// The page's own time in both, so that what lies before the page and what lies in it are told apart.
console.log(`the page's own time, from navigation start, median of ${runs} runs each`);
console.log(`  ${''.padEnd(30)}    shell    Chromium`);
for (const [key, { label }] of Object.entries(PAGE_MARKS)) {
  const own = median(shell.map((r) => r.times[key] - r.times.origin));
  console.log(`  ${label.padEnd(30)} ${ms(own)}   ${ms(median(browser.map((r) => r[key])))}`);
}

const mib = (list, key) => {
  const values = list.map((r) => r[key]?.pss);
  return `${median(values).toFixed(1)} MiB (${values.filter(Number.isFinite).map((v) => v.toFixed(0)).join(', ')})`;
};
const memory = shell.filter((r) => r.boot);
if (memory.length) {
  const boot = median(memory.map((r) => r.boot.pss));
  const routes = median(memory.map((r) => r.routes.pss));
  const splashBoot = median(splash.map((r) => r.boot?.pss));
  console.log(`memory (PSS of the process and its helpers, 3 s after each point), median of ${memory.length} runs`);
  console.log(`  shell after boot (home view)              ${mib(memory, 'boot')}, ${memory[0].boot.processes} processes`);
  const warm = median(memory.map((r) => r.warm.pss));
  const over = (value, base) => `${((value / base - 1) * 100).toFixed(1)} %`;
  console.log(`  shell after each screen once (${ROUTES.length} changes) ${mib(memory, 'warm')}, ${over(warm, boot)} over boot`);
  console.log(`  shell after ${ROUTE_CHANGES} route changes             ${mib(memory, 'routes')}, ${over(routes, boot)} over boot, ${over(routes, warm)} over each screen once; routes reached ${memory.map((r) => r.routes.reached).join(', ')} of ${ROUTE_CHANGES}`);
  console.log(`  bare view showing the client's home view   ${mib(bare, 'boot')}, ${bare[0].boot?.processes} processes`);
  console.log(`  bare view showing the splash               ${mib(splash, 'boot')}, ${splash[0].boot?.processes} processes`);
  console.log(`  shell after boot / bare splash             ${(boot / splashBoot).toFixed(2)} x`);
  // Where it lies, by kind of mapping and by process, in the first run of each.
  const table = (title, field) => {
    const columns = [memory[0].boot[field], memory[0].routes[field], bare[0].boot?.[field] ?? {}, splash[0].boot?.[field] ?? {}];
    console.log(`  ${title.padEnd(20)}   shell boot   shell routes   bare home   bare splash`);
    for (const name of [...new Set(columns.flatMap(Object.keys))].sort())
      console.log(`    ${name.padEnd(20)} ${columns.map((c) => (c[name] ?? 0).toFixed(1).padStart(11)).join('    ')}`);
  };
  table('PSS by mapping (MiB)', 'kinds');
  table('PSS by process (MiB)', 'roles');
}
