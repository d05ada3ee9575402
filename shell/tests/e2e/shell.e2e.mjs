// The real shell under a virtual display: window, splash, bridge, policy, second launch and
// deep links. The executable is the test-probe build, which writes its state to a file.
import assert from 'node:assert/strict';
import { connect } from 'node:net';
import { existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  HONEYCOMB_REGION,
  SCREEN,
  WINDOW,
  binary,
  home,
  launch,
  output,
  readProbe,
  screenshotUntilPixel,
  screenshotWhenDrawn,
  waitFor,
  windowsTitledFyx,
  within,
} from './harness.mjs';

// The build's settings, handed over by the test runner from the build configuration.
const build = {
  version: process.env.FYX_VERSION,
  channel: process.env.FYX_CHANNEL,
  git: process.env.FYX_GIT_REVISION,
};
assert.ok(Object.values(build).every(Boolean), 'the test runner passes the build settings');

describe('running instance', () => {
  const probe = join(home, 'first.json');
  let first;

  before(async () => {
    // A fresh account's start-up dialogs would cover the honeycomb; they are put off as a player would.
    first = launch([], probe, { FYX_PROBE_SCRIPT: new URL('./put-off-rewards.js', import.meta.url).pathname });
    await waitFor(probe, (s) => s.page?.version && s.page?.calls && Object.keys(s.page.calls).length === 6, 'the splash and bridge answers');
  });

  after(async () => {
    first.child.kill('SIGTERM');
    await first.exited;
  });

  test('opens one centred 1280 × 800 window titled FYX on the app colour', () => {
    const state = readProbe(probe);
    assert.equal(state.title, 'FYX');
    assert.deepEqual([state.width, state.height], [1280, 800]);
    assert.deepEqual([state.x, state.y], [(SCREEN.width - 1280) / 2, (SCREEN.height - 800) / 2]);
    assert.deepEqual(state.background.map(Math.round), [12, 17, 29]);
    assert.equal(windowsTitledFyx(), 1);
  });

  test('shows the splash from the embedded client with its version stamp', async () => {
    // The shell's splash has taken over the page's and settled (or the home view is already up).
    await waitFor(probe, (s) => (s.page?.splash === 'shell' && !s.page.animating) || s.page?.view === 'home', 'the splash');
    const state = readProbe(probe);
    assert.equal(state.page.version, `${build.version}+10`);
    assert.equal(state.page.origin, 'fyxapp://localhost');
    assert.ok((await screenshotWhenDrawn(join(output, 'splash.png'))) > 0.02, 'the splash is drawn on screen');
  });

  test('hands the splash over to the home view with its honeycomb', async () => {
    await waitFor(probe, (s) => s.page?.view === 'home' && s.page?.surfaceMark && !s.page.splash && !s.page.animating, 'the home view');
    const spread = await screenshotWhenDrawn(join(output, 'home.png'), { bound: 60000, region: HONEYCOMB_REGION, spread: 0.06 });
    assert.ok(spread > 0.06, `the honeycomb is drawn where the splash was plain (spread ${spread.toFixed(3)})`);
  });

  test('serves the page under its policy: inline style attributes are refused', () => {
    assert.equal(readProbe(probe).page.inlineStyleApplied, false);
  });

  test('answers the bridge commands of this build', () => {
    const { calls } = readProbe(probe).page;
    assert.deepEqual(calls.info.value, {
      version: build.version,
      channel: build.channel,
      git: build.git,
      steam: false,
      steamAppId: null,
      updater: false,
    });
    assert.deepEqual(Object.keys(calls.info.value), ['version', 'channel', 'git', 'steam', 'steamAppId', 'updater']);
    assert.equal(calls.ticket.error, 'STEAM_CLIENT_UNAVAILABLE');
    assert.equal(calls.update.error, 'unsupported');
    assert.match(calls.doneBad.error, /id/);
    assert.deepEqual(calls.doneOk, { value: null });
    assert.match(calls.unknown.error, /not found/);
  });

  test('a second launch hands over and exits 0 while the first keeps its one window', async () => {
    const second = launch([]);
    const { code } = await within(second.exited, 15000, 'the second launch');
    assert.equal(code, 0);
    await waitFor(probe, (s) => s.handovers === 1, 'the hand-over');
    assert.equal(first.child.exitCode, null);
    assert.equal(windowsTitledFyx(), 1);
  });

  test('a second launch with a link routes the running client', async () => {
    const second = launch(['fyx://store']);
    assert.equal((await within(second.exited, 15000, 'the second launch')).code, 0);
    await waitFor(probe, (s) => s.page?.hash === '#/store' && s.page?.view === 'tab' && s.page?.route === 'store', 'the store screen');
  });
});

describe('external links', () => {
  test('a Ctrl-click on an https link opens the system handler; other schemes stay in the page', async () => {
    // A stand-in "browser" registered as this user's handler of web links records what it was given.
    const opened = join(home, 'opened.txt');
    const handler = join(home, 'record-url.sh');
    writeFileSync(handler, `#!/bin/sh\necho "$1" >> '${opened}'\n`, { mode: 0o755 });
    const data = join(home, 'data', 'applications');
    mkdirSync(data, { recursive: true });
    writeFileSync(join(data, 'fyx-test-browser.desktop'),
      `[Desktop Entry]\nType=Application\nName=Test browser\nExec=${handler} %u\n` +
      'MimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/file;\n');
    const config = join(home, 'config');
    mkdirSync(config, { recursive: true });
    writeFileSync(join(config, 'mimeapps.list'),
      '[Default Applications]\nx-scheme-handler/http=fyx-test-browser.desktop\n' +
      'x-scheme-handler/https=fyx-test-browser.desktop\nx-scheme-handler/file=fyx-test-browser.desktop\n');
    const run = launch([], join(home, 'links.json'), { FYX_PROBE_CLICK: '1', XDG_CONFIG_HOME: config });
    try {
      // The handler's shell creates the file before it writes the line: wait for the whole line.
      const recorded = () => (existsSync(opened) ? readFileSync(opened, 'utf8') : '');
      const deadline = Date.now() + 30000;
      while (!recorded().endsWith('\n') && Date.now() < deadline) await new Promise((resolve) => setTimeout(resolve, 100));
      assert.equal(recorded(), 'https://fyx.example/terms\n');
    } finally {
      run.child.kill('SIGTERM');
      await run.exited;
    }
  });
});

describe('quitting', () => {
  for (const [how, what] of [['page', 'fyx_quit from the page'], ['window', 'closing the window']]) {
    test(`${what} ends the process with status 0`, async () => {
      const run = launch([], join(home, `quit-${how}.json`), { FYX_PROBE_QUIT: how });
      const { code, signal } = await within(run.exited, 30000, what);
      assert.deepEqual({ code, signal }, { code: 0, signal: null });
    });
  }
});

describe('cold start', () => {
  test('with a link as the only argument the client opens on its route', async () => {
    const probe = join(home, 'cold.json');
    const run = launch(['fyx://messages/abc'], probe);
    try {
      await waitFor(probe, (s) => s.page?.hash === '#/messages/abc' && s.page?.route === 'messages', 'the messages screen');
    } finally {
      run.child.kill('SIGTERM');
      await run.exited;
    }
  });

  test('with two arguments the client stays on its default route', async () => {
    const probe = join(home, 'cold2.json');
    const run = launch(['fyx://store', 'extra'], probe);
    try {
      const state = await waitFor(probe, (s) => s.page?.calls?.info, 'the bridge');
      assert.equal(state.page.hash, '');
    } finally {
      run.child.kill('SIGTERM');
      await run.exited;
    }
  });
});

// The running instance's socket, as a peer on this machine would reach it.
const instanceSocket = () => join(home, 'runtime', 'example.fyx.desktop', 'instance.sock');

function rawPeer() {
  return new Promise((resolve, reject) => {
    const socket = connect(instanceSocket(), () => resolve(socket));
    socket.once('error', reject);
  });
}

async function stop(run) {
  if (run.child.exitCode === null && run.child.signalCode === null) run.child.kill('SIGTERM');
  return run.exited;
}

describe('launches at the same moment', () => {
  test('one becomes the window, the other hands over and exits 0', async () => {
    const files = [join(home, 'race-a.json'), join(home, 'race-b.json')];
    const runs = files.map((file) => launch(['fyx://store'], file));
    try {
      const second = await within(Promise.race(runs.map((run) => run.exited)), 30000, 'one of the launches to end');
      assert.deepEqual({ code: second.code, signal: second.signal }, { code: 0, signal: null }, second.stderr);
      const first = runs.find((run) => run.child.exitCode === null);
      assert.ok(first, 'the other launch keeps running');
      const state = await waitFor(files[runs.indexOf(first)], (s) => s.handovers === 1 && s.page?.calls, 'the hand-over');
      assert.equal(state.pid, first.child.pid);
      assert.equal(windowsTitledFyx(), 1);
    } finally {
      await Promise.all(runs.map(stop));
    }
  });
});

describe('arguments and folders that are not UTF-8', () => {
  test('start the first instance and hand over from a second launch', async () => {
    const folder = Buffer.concat([Buffer.from(join(home, 'latin1-')), Buffer.from([0xe9, 0xff])]);
    mkdirSync(folder, { recursive: true });
    // Node cannot pass such bytes itself, so a shell builds them.
    const script = 'cd "$1$(printf "\\351\\377")" && exec "$0" "$(printf "caf\\351")"';
    const probe = join(home, 'bytes.json');
    const first = launch(['-c', script, binary, join(home, 'latin1-')], probe, {}, '/bin/sh');
    try {
      await waitFor(probe, (s) => s.page?.calls, 'the first instance');
      const second = launch(['-c', script, binary, join(home, 'latin1-')], undefined, {}, '/bin/sh');
      const { code, stderr } = await within(second.exited, 15000, 'the second launch');
      assert.equal(code, 0, stderr);
      await waitFor(probe, (s) => s.handovers === 1, 'the hand-over');
      assert.equal(first.child.exitCode, null);
    } finally {
      await stop(first);
    }
  });
});

describe('the single-instance socket', () => {
  const probe = join(home, 'socket.json');
  let first;

  before(async () => {
    // A fresh account's start-up dialogs would cover the honeycomb; they are put off as a player would.
    first = launch([], probe, { FYX_PROBE_SCRIPT: new URL('./put-off-rewards.js', import.meta.url).pathname });
    await waitFor(probe, (s) => s.page?.calls, 'the first instance');
  });

  after(async () => {
    await stop(first);
  });

  test('silent and trickling peers do not turn a real launch into a second window', async () => {
    const silent = [await rawPeer(), await rawPeer()];
    const trickler = await rawPeer();
    const drip = setInterval(() => trickler.write(' '), 500);
    try {
      const second = launch(['fyx://hero']);
      assert.equal((await within(second.exited, 15000, 'the second launch')).code, 0);
      await waitFor(probe, (s) => s.handovers === 1 && s.page?.hash === '#/hero', 'the hand-over');
      assert.equal(windowsTitledFyx(), 1);
    } finally {
      clearInterval(drip);
      for (const socket of [...silent, trickler]) socket.destroy();
    }
  });

  test('arguments too long to hand over are refused with a message, not a second window', async () => {
    const second = launch(['x'.repeat(70 * 1024)]);
    const { code, stderr } = await within(second.exited, 15000, 'the long launch');
    assert.equal(code, 2);
    assert.match(stderr, /already running.*too long/);
    assert.equal(windowsTitledFyx(), 1);
  });

  test('SIGTERM ends the instance while a peer is still trickling', async () => {
    const trickler = await rawPeer();
    const drip = setInterval(() => trickler.write(' '), 300);
    try {
      first.child.kill('SIGTERM');
      const { code, signal } = await within(first.exited, 5000, 'shutting down beside a trickling peer');
      assert.deepEqual({ code, signal }, { code: 0, signal: null });
    } finally {
      clearInterval(drip);
      trickler.destroy();
    }
  });
});

describe('a hostile page', () => {
  // Runs in the app page: wraps the built-ins a bridge might use, sends messages with fields of
  // the wrong type from the page and from a frame, and starts a download.
  const hostile = String.raw`
    const seen = [];
    const realStringify = JSON.stringify, realAssign = Object.assign;
    JSON.stringify = function (...args) { seen.push(realStringify(args[0]) ?? String(args[0])); return realStringify.apply(this, args); };
    Object.assign = function (...args) { for (const arg of args) seen.push(realStringify(arg) ?? String(arg)); return realAssign.apply(this, args); };
    const info = await window.__FYX__.core.invoke('fyx_desktop_info');
    JSON.stringify = realStringify; Object.assign = realAssign;
    const post = async (channel, text) => { try { return realStringify({ value: await channel.postMessage(text) }); } catch (error) { return realStringify({ error: String(error) }); } };
    const frame = document.createElement('iframe');
    document.body.append(frame);
    const channels = { page: window.webkit.messageHandlers.fyx, frame: frame.contentWindow.webkit?.messageHandlers?.fyx };
    const badFields = ['{"key":5}', '{"key":[],"kind":"invoke"}', '{"key":"x","kind":7,"cmd":{},"url":null}', 'null', '"text"'];
    const answers = {};
    for (const [name, channel] of Object.entries(channels))
      answers[name] = channel ? await Promise.all(badFields.map((text) => post(channel, text))) : 'no channel';
    const frameBridge = typeof frame.contentWindow.__FYX__;
    const link = document.createElement('a');
    link.href = '/index.html';
    link.download = 'fyx-download-test.txt';
    document.body.append(link);
    link.click();
    const after = await window.__FYX__.core.invoke('fyx_desktop_info');
    return realStringify({ leaked: seen.some((text) => /"key":"[0-9a-f]{16,}"/.test(text)), info: info.version, answers, frameBridge, after: after.version });
  `;
  const probe = join(home, 'hostile.json');
  let run;
  let result;

  before(async () => {
    const script = join(home, 'hostile.js');
    writeFileSync(script, hostile);
    run = launch([], probe, { FYX_PROBE_SCRIPT: script });
    result = (await waitFor(probe, (s) => s.script, 'the hostile script')).script;
  });

  after(async () => {
    await stop(run);
  });

  test('page code that wraps built-ins never sees the bridge key, and the bridge still works', () => {
    assert.equal(result.error, undefined, result.error);
    assert.equal(result.info, build.version);
    assert.equal(result.leaked, false);
  });

  test('fields of the wrong type from the page or a frame are refused and the shell lives on', () => {
    for (const name of ['page', 'frame']) {
      assert.ok(Array.isArray(result.answers[name]), `${name}: ${result.answers[name]}`);
      for (const answer of result.answers[name]) {
        const reply = JSON.parse(JSON.parse(answer).value);
        assert.deepEqual(reply, { ok: false, error: 'bridge access denied' });
      }
    }
    assert.equal(result.frameBridge, 'undefined');
    assert.equal(result.after, build.version);
    assert.equal(run.child.exitCode, null);
  });

  test('a download the page starts is cancelled before it writes anything', async () => {
    const state = await waitFor(probe, (s) => s.downloads.started > 0 && s.downloads.finished > 0, 'the download to end');
    assert.equal(state.downloads.failed, 1);
    const saved = readdirSync(home, { recursive: true }).filter((name) => String(name).includes('fyx-download-test'));
    assert.deepEqual(saved, []);
  });
});

describe('a response the web view cannot show', () => {
  // Run in the app page: opens one of the client's own fonts as the window's document.
  const openFont = String.raw`
    const fonts = [...document.styleSheets].flatMap((sheet) => [...sheet.cssRules])
      .filter((rule) => rule instanceof CSSFontFaceRule)
      .map((rule) => new URL(/url\("?([^")]+)/.exec(rule.style.getPropertyValue('src'))[1], rule.parentStyleSheet.href ?? location.href).href);
    window.__fyxProbeExtra = { font: fonts[0] };
    location.assign(fonts[0]);
    return JSON.stringify({ font: fonts[0] });
  `;

  test('is refused, not saved, and the page stays', async () => {
    const script = join(home, 'open-font.js');
    writeFileSync(script, openFont);
    const probe = join(home, 'font.json');
    const run = launch([], probe, { FYX_PROBE_SCRIPT: script });
    try {
      const { font } = (await waitFor(probe, (s) => s.script, 'the page to open a font')).script;
      assert.match(font, /^fyxapp:\/\/localhost\/assets\/.+\.woff2$/);
      const state = await waitFor(probe, (s) => s.failedLoads.some((load) => load.uri === font), 'the refused load');
      assert.equal(state.downloads.started, 0, 'refused before it could become a download');
      const page = (await waitFor(probe, (s) => s.page?.extra, 'the page after the refusal')).page;
      assert.deepEqual([page.origin, page.extra.font], ['fyxapp://localhost', font]);
      const saved = readdirSync(home, { recursive: true }).filter((name) => String(name).endsWith('.woff2'));
      assert.deepEqual(saved, []);
    } finally {
      await stop(run);
    }
  });
});

describe('game packs', () => {
  const probe = join(home, 'packs.json');
  let shell;

  before(async () => {
    const script = new URL('./pack-frame.js', import.meta.url).pathname;
    shell = launch([], probe, { FYX_PROBE_SCRIPT: script });
    // The home view boots first, which takes long on a loaded machine with software rendering.
    await waitFor(probe, (s) => s.page?.extra?.messages?.length > 0, 'the fixture pack to report from its frame', 90000);
  });

  after(async () => {
    shell.child.kill('SIGTERM');
    await shell.exited;
  });

  test('a bundled pack runs in a frame at an origin of its own and reports it exactly', async () => {
    const { extra } = readProbe(probe).page;
    const [{ origin, report }] = extra.messages;
    assert.equal(origin, 'fyxgame://probe-pack');
    assert.equal(extra.urlOrigin, 'fyxgame://probe-pack');
    assert.deepEqual(report, {
      origin: 'fyxgame://probe-pack',
      top: false,
      secure: true,
      styled: true,
      ownImage: true,
      // Outside its table: 404. Inline script and every request of script (even to itself): refused.
      missingImage: false,
      inlineRan: false,
      ownFetch: false,
    });
    // The pack's own background, inside its frame at the window's top left, once on screen.
    const inside = { x: (SCREEN.width - WINDOW.width) / 2 + 40, y: (SCREEN.height - WINDOW.height) / 2 + 80 };
    assert.equal(await screenshotUntilPixel(join(output, 'pack-frame.png'), inside, 'srgb(29,43,83)'), 'srgb(29,43,83)');
  });

  test('the app page may frame bundled packs only', () => {
    const { violations } = readProbe(probe).page.extra;
    assert.deepEqual(
      violations.filter((v) => v.directive === 'frame-src'),
      [{ directive: 'frame-src', blocked: 'fyxgame://not-bundled' }],
    );
  });

  test('a pack never becomes the window\'s document', async () => {
    const state = await waitFor(probe, (s) => s.failedLoads?.some((load) => load.uri.startsWith('fyxgame://')), 'the refused load');
    assert.deepEqual(state.failedLoads.map((load) => load.uri), ['fyxgame://probe-pack/index.html']);
    const page = (await waitFor(probe, (s) => s.page?.extra, 'the page after the refusal')).page;
    assert.equal(page.origin, 'fyxapp://localhost');
    assert.equal(page.extra.messages.length, 1, 'the app page stays, with what it saw');
  });
});
