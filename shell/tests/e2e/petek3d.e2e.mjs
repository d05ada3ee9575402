// The 3D honeycomb in the real window: WebKitGTK on Mesa's software GL draws the WebGL surface.
// Where the web view offers no WebGL (the test build can turn it off) the flat grid stands in.
import assert from 'node:assert/strict';
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { HONEYCOMB_REGION, launch, output, waitFor, screenshotWhenDrawn } from './harness.mjs';

// Launches the shell, waits for the home view's surface and the splash's hand-over, and answers
// the surface's kind and how much the cells' region varies on screen.
async function drawnSurface(name, env = {}) {
  const probe = join(output, `${name}-probe.json`);
  // A probe file left by an earlier run would answer before this one has drawn anything.
  rmSync(probe, { force: true });
  // A fresh profile gets the welcome gift and the daily chest; the script puts both off.
  const run = launch([], probe, { FYX_PROBE_SCRIPT: new URL('./put-off-rewards.js', import.meta.url).pathname, ...env });
  try {
    const state = await waitFor(probe, (s) => s.page?.view === 'home' && s.page?.surface, 'the honeycomb surface', 60000);
    // Software GL makes frames slow; the splash hands over once the first frames are through.
    await waitFor(probe, (s) => !s.page?.splash && !s.page?.animating, 'the splash to hand over', 120000);
    const { script } = await waitFor(probe, (s) => s.script, 'the start-up dialogs to be put off', 120000);
    assert.deepEqual(script, { welcome: true, daily: true });
    const spread = await screenshotWhenDrawn(join(output, `${name}.png`), { bound: 60000, region: HONEYCOMB_REGION, spread: 0.06 });
    return { surface: state.page.surface, spread };
  } finally {
    run.child.kill('SIGTERM');
    await run.exited;
  }
}

test('the home view shows the WebGL honeycomb, and a screenshot of it is kept', async () => {
  const { surface, spread } = await drawnSurface('petek3d');
  assert.equal(surface, 'webgl', 'the web view offers no WebGL here, so the grid stands in');
  assert.ok(spread > 0.06, `the honeycomb's cells are drawn on screen (spread ${spread.toFixed(3)} left of the centre)`);
});

test('a web view without WebGL shows the flat grid instead', async () => {
  const { surface, spread } = await drawnSurface('petek-grid', { FYX_PROBE_NO_WEBGL: '1' });
  assert.equal(surface, 'fallback');
  assert.ok(spread > 0.06, `the home view is drawn where the splash was plain (spread ${spread.toFixed(3)})`);
});
