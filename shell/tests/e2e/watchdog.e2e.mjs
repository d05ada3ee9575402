// The hang watchdog in the real window: a game frame that busy-loops freezes the whole web
// process, so the shell must offer to wait or reload; a web process that dies brings the client
// back at home.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { home, launch, output, screenshot, waitFor } from './harness.mjs';

// Run in the app page once the home view is up, the splash gone, the page speaks the language
// chosen in its settings (it may show another while the translations load) and the shell has read
// it (the test build tells the page what it read): frames the busy pack, which spins for `spin`
// milliseconds (for ever when 0).
const frameBusyPack = (spin) => String.raw`
  const chosen = localStorage.getItem('fyx.locale');
  const ready = () => document.querySelector('[data-view="home"]') && !document.querySelector('.splash, #boot') &&
    (!chosen || document.documentElement.lang === chosen) && window.__fyxProbeLanguage === document.documentElement.lang;
  for (const deadline = Date.now() + 90000; !ready() && Date.now() < deadline; )
    await new Promise((resolve) => setTimeout(resolve, 50));
  const seen = (window.__fyxProbeExtra = { busy: [], lang: document.documentElement.lang });
  addEventListener('message', (event) => { if (event.data?.busyPack) seen.busy.push(event.data.busyPack); });
  const frame = document.createElement('iframe');
  frame.setAttribute('sandbox', 'allow-scripts allow-same-origin');
  frame.src = 'fyxgame://busy-pack/index.html' + (${spin} ? '#${spin}' : '');
  document.body.append(frame);
  return JSON.stringify({ framed: true });
`;

function scriptFile(name, source) {
  const file = join(home, name);
  writeFileSync(file, source);
  return file;
}

function launchBusy(name, spin) {
  const probe = join(home, `${name}.json`);
  const press = join(home, `${name}.press`);
  const run = launch([], probe, { FYX_PROBE_SCRIPT: scriptFile(`${name}.js`, frameBusyPack(spin)), FYX_PROBE_PRESS: press });
  return { run, probe, press: (label) => writeFileSync(press, label) };
}

// Chooses the client's language as its settings do, in a launch of its own.
async function chooseLanguage(tag) {
  const probe = join(home, `language-${tag}.json`);
  const script = `localStorage.setItem('fyx.locale', ${JSON.stringify(tag)}); return JSON.stringify({ stored: localStorage.getItem('fyx.locale') });`;
  const run = launch([], probe, { FYX_PROBE_SCRIPT: scriptFile(`language-${tag}.js`, script) });
  try {
    assert.deepEqual((await waitFor(probe, (s) => s.script, 'the language to be stored')).script, { stored: tag });
  } finally {
    await stop(run);
  }
}

async function stop(run) {
  if (run.child.exitCode === null && run.child.signalCode === null) run.child.kill('SIGTERM');
  return run.exited;
}

const atHome = (s) => s.page?.view === 'home' && !s.page.hash.replace(/^#\/?$/, '') && s.page.route === null;

describe('a game frame that hangs the page', () => {
  test('the player is asked in the page\'s language, and waiting lets the game finish', async () => {
    await chooseLanguage('de');
    const { run, probe, press } = launchBusy('hang-wait', 14000);
    try {
      const asked = await waitFor(probe, (s) => s.dialog, 'the hang prompt', 90000);
      assert.deepEqual(asked.dialog, {
        title: 'FYX reagiert nicht',
        text: 'FYX reagiert nicht',
        secondary: 'Ein Spiel oder eine Seite reagiert nicht mehr. Du kannst warten oder FYX neu laden.',
        modal: true,
        buttons: ['Warten', 'Neu laden'],
      });
      screenshot(join(output, 'hang-prompt.png'));
      press('Warten');
      await waitFor(probe, (s) => !s.dialog && s.dialogs[0]?.pressed === 'Warten', 'the prompt to close');
      const after = await waitFor(probe, (s) => s.page?.extra?.busy?.includes('done'), 'the game to finish its loop');
      assert.equal(after.page.extra.lang, 'de');
      assert.equal(after.dialogs.length, 1, 'a hang that ends within the respite is not asked about again');
      assert.equal(after.page.view, 'home', 'the same page went on');
      assert.equal(run.child.exitCode, null);
    } finally {
      await stop(run);
    }
  });

  test('reloading ends the hung page and brings the client back at home', async () => {
    await chooseLanguage('en');
    const { run, probe, press } = launchBusy('hang-reload', 0);
    try {
      const asked = await waitFor(probe, (s) => s.dialog, 'the hang prompt', 90000);
      assert.equal(asked.dialog.title, 'FYX is not responding');
      assert.deepEqual(asked.dialog.buttons, ['Wait', 'Reload']);
      press('Reload');
      // A new page: what the probe script left in the old one is gone, and so is the busy frame.
      const back = await waitFor(probe, (s) => !s.dialog && atHome(s) && s.page.extra === null, 'the client at home', 90000);
      assert.deepEqual(back.dialogs.map((dialog) => dialog.pressed), ['Reload']);
      assert.equal(run.child.exitCode, null);
      const { stderr } = await stop(run);
      assert.doesNotMatch(stderr, /\[shell\] web process/, 'a reload the player chose is no crash');
    } finally {
      await stop(run);
    }
  });
});

// The web processes this shell started, found by their parent.
function webProcessesOf(pid) {
  return readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .filter((name) => {
      try {
        const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
        const [, comm, rest] = stat.match(/^\d+ \((.*)\) (.*)$/s);
        return comm.startsWith('WebKitWebProces') && Number(rest.split(' ')[1]) === pid;
      } catch {
        return false; // ended meanwhile
      }
    })
    .map(Number);
}

describe('a web process that dies', () => {
  test('brings the client back at home with one log line', async () => {
    const probe = join(home, 'crash.json');
    const run = launch(['fyx://store'], probe);
    try {
      await waitFor(probe, (s) => s.page?.route === 'store', 'the store screen', 90000);
      const victims = webProcessesOf(run.child.pid);
      assert.ok(victims.length > 0, 'the shell runs a web process');
      for (const pid of victims) process.kill(pid, 'SIGKILL');
      await waitFor(probe, (s) => atHome(s) && s.page.calls?.info, 'the client back at home', 90000);
      assert.equal(run.child.exitCode, null);
      const { stderr } = await stop(run);
      const lines = stderr.split('\n').filter((line) => line.includes('[shell] web process'));
      assert.deepEqual(lines, ['[shell] web process crashed; reloading the client at home']);
    } finally {
      await stop(run);
    }
  });
});
