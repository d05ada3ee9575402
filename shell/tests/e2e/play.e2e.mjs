// Playing in the real window: a bundled sample game opened by a click on its honeycomb cell loads
// from its own origin, is played with input dispatched inside its frame until it scores, and the
// client shows the result; a game that never answers is still closed when the player leaves it.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { clickWindowAt, home, launch, output, screenshotWhenDrawn, waitFor } from './harness.mjs';

// Page and frame scripts start with this: waits for `pick` to answer something, within a bound.
const until = String.raw`
  const until = async (pick, bound = 180000) => {
    for (const deadline = Date.now() + bound; Date.now() < deadline; await new Promise((resolve) => setTimeout(resolve, 50))) {
      const value = pick();
      if (value) return value;
    }
    return null;
  };
`;

// Run in Block Tower's frame: drops blocks with the action key at an uneven pace, as a player
// would (under software rendering the frame draws only a few frames a second), until a round
// ends with points; a round without points is started again by the same key.
const playBlockTower = String.raw`(() => {
  const live = () => document.querySelector('[aria-live]')?.textContent ?? '';
  let drop = 0;
  const press = () => {
    if (/Game over. Score [1-9]/.test(live())) return;
    document.dispatchEvent(new KeyboardEvent('keydown', { key: ' ', bubbles: true }));
    drop += 1;
    setTimeout(press, 500 + ((drop * 7) % 11) * 60);
  };
  press();
})();`;

// Run in the app page (with the client's debug global): puts a fresh account's start-up dialogs
// off, turns the honeycomb to Block Tower's cell and says where that cell is on screen (the test
// clicks it there), notes the routes taken and where game messages come from, then waits for the
// result overlay with a score and describes it.
const tapCellAndAwaitResult = String.raw`
  ${until}
  const shell = await until(() => document.querySelector('[data-view="home"]') && window.__fyxShell);
  for (const id of ['first-later', 'daily-later']) (await until(() => document.querySelector('[data-testid="' + id + '"]'), 60000))?.click();
  await until(() => !document.querySelector('.sheet-host'));
  const view = await until(() => shell.surface()?.view);
  let slot = -1;
  for (let s = 0; s < 1000 && slot < 0; s++) {
    const content = shell.petek.contentAt(s);
    if (content.kind === 'game' && content.game.slug === 'block-tower') slot = s;
  }
  view.focusOn(slot, true);
  await until(() => view.motion.still);
  const hashes = [];
  addEventListener('hashchange', () => hashes.push(location.hash));
  const box = document.querySelector('.petek-canvas').getBoundingClientRect();
  window.__fyxProbeExtra = 'aimed:' + Math.round(box.left + box.width / 2) + ',' + Math.round(box.top + box.height / 2);
  const origins = new Set();
  addEventListener('message', (event) => { if (event.data?.ch === 'fyx') origins.add(event.origin); });
  const scored = () => {
    const score = document.querySelector('.rs-overlay[data-testid="result"] [data-testid="result-score"]');
    return score && Number(score.textContent.replace(/,/g, '')) > 0 ? score : null;
  };
  const score = await until(scored);
  return JSON.stringify({
    score: score && Number(score.textContent.replace(/,/g, '')),
    record: document.querySelector('[data-testid="result-record"]')?.textContent ?? null,
    frame: document.querySelector('.game-frame iframe')?.src ?? null,
    origins: [...origins],
    opened: hashes[0] ?? null,
  });
`;

function scriptFile(name, source) {
  const file = join(home, name);
  writeFileSync(file, source);
  return file;
}

describe('a sample game in the window', () => {
  test('opens from a click on its cell, plays from its own origin to a score, and the result shows over it', async () => {
    const probe = join(home, 'play.json');
    const run = launch([], probe, {
      FYX_PROBE_QUERY: 'shellcheck',
      FYX_PROBE_SCRIPT: scriptFile('tap-and-await-result.js', tapCellAndAwaitResult),
      FYX_PROBE_FRAME_SCRIPT: scriptFile('play-block-tower.js', playBlockTower),
    });
    try {
      const aimed = await waitFor(probe, (s) => s.page?.extra?.startsWith('aimed:') || s.script, 'the honeycomb turned to the cell', 180000);
      assert.equal(aimed.script?.error, undefined, aimed.script?.error);
      const [x, y] = aimed.page.extra.slice('aimed:'.length).split(',').map(Number);
      clickWindowAt({ x, y });
      const { script } = await waitFor(probe, (s) => s.script, 'the result of a round with points', 240000);
      assert.equal(script.error, undefined, script.error);
      assert.match(script.opened ?? '', /^#\/play\/block-tower\b/, 'the click opened the cell\'s game');
      assert.ok(script.score > 0, `a score: ${JSON.stringify(script)}`);
      assert.equal(script.record, 'New record!');
      assert.equal(script.frame, 'fyxgame://block-tower/index.html');
      assert.deepEqual(script.origins, ['fyxgame://block-tower']);
      const spread = await screenshotWhenDrawn(join(output, 'play-result.png'));
      assert.ok(spread > 0.02, 'the result is drawn on screen');
    } finally {
      run.child.kill('SIGTERM');
      await run.exited;
    }
  });
});

// Run in the app page (with the client's debug global): launches Sky Dash on the test pack that
// completes the handshake and then answers nothing, says so and lets it stand for longer than the
// web process waits before it releases memory, leaves it, and reports what happened.
const leaveSilentGame = String.raw`
  ${until}
  const shell = await until(() => document.querySelector('[data-view="home"]') && window.__fyxShell);
  const original = shell.api.original();
  const steered = {
    async gameLaunch(slug) {
      const launch = await original.gameLaunch(slug);
      return { ...launch, packUrl: 'fyxgame://silent/index.html?game=' + slug, gameOrigin: 'fyxgame://silent' };
    },
  };
  shell.api.set(new Proxy(original, {
    get(target, key) {
      if (key in steered) return steered[key];
      const value = Reflect.get(target, key);
      return typeof value === 'function' ? value.bind(target) : value;
    },
  }));
  const sent = [];
  const post = MessagePort.prototype.postMessage;
  MessagePort.prototype.postMessage = function (message, ...rest) {
    sent.push(message);
    return post.call(this, message, ...rest);
  };
  location.hash = '#/play/sky-dash?from=petek';
  const connected = await until(() => sent.some((message) => message?.payload?.env === 'host'), 60000);
  const frame = document.querySelector('.game-frame iframe')?.src ?? null;
  await new Promise((resolve) => setTimeout(resolve, 2500));
  window.__fyxProbeExtra = 'leaving';
  location.hash = '#/';
  const closed = await until(() => !document.querySelector('.game-frame iframe') && document.querySelector('[data-view="home"]'), 60000);
  return JSON.stringify({
    connected: Boolean(connected),
    frame,
    closed: Boolean(closed),
    asked: sent.map((message) => message?.type).filter((type) => /^event:/.test(type ?? '')),
  });
`;

// The test build's web process says so each time it hands freed memory back; that it collected
// the closed game first shows this engine still offers the collection it looks up.
const RELEASED = 'fyx web process: closed games collected, freed memory released';

describe('a game that never answers', () => {
  test('is closed when the player leaves it, and the web process then gives back what it freed', async () => {
    const probe = join(home, 'silent.json');
    const run = launch([], probe, {
      FYX_PROBE_QUERY: 'shellcheck',
      FYX_PROBE_SCRIPT: scriptFile('leave-silent.js', leaveSilentGame),
    });
    try {
      await waitFor(probe, (s) => s.page?.extra === 'leaving' || s.script, 'the silent game to stand', 180000);
      const releasedWhileUp = run.seen.stderr.includes(RELEASED);
      const { script } = await waitFor(probe, (s) => s.script, 'the silent game to be left', 180000);
      assert.equal(script.error, undefined, script.error);
      assert.deepEqual(
        { connected: script.connected, frame: script.frame, closed: script.closed },
        { connected: true, frame: 'fyxgame://silent/index.html?game=sky-dash', closed: true },
      );
      assert.ok(script.asked.includes('event:dispose'), `the client asked the game to end and went on unanswered: ${script.asked}`);
      await waitFor(probe, (s) => s.page?.view === 'home', 'the home view');
      assert.equal(releasedWhileUp, false, 'nothing is released while the game stands');
      for (const end = Date.now() + 10000; !run.seen.stderr.includes(RELEASED) && Date.now() < end; )
        await new Promise((resolve) => setTimeout(resolve, 100));
      assert.ok(run.seen.stderr.includes(RELEASED), "the closed game is collected and freed memory released once its frame left the page");
    } finally {
      run.child.kill('SIGTERM');
      await run.exited;
    }
  });
});
