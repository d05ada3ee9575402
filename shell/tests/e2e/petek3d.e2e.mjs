// The 3D honeycomb in the real window: WebKitGTK on Mesa's software GL draws the WebGL surface.
// Where the web view offers no WebGL the flat grid must stand in; the test says which it saw.
import assert from 'node:assert/strict';
import { rmSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { launch, output, waitFor, screenshotWhenDrawn } from './harness.mjs';

test('the home view shows the WebGL honeycomb, and a screenshot of it is kept', async () => {
  const probe = join(output, 'petek3d-probe.json');
  // A probe file left by an earlier run would answer before this one has drawn anything.
  rmSync(probe, { force: true });
  // A fresh profile gets the welcome gift and the daily chest; the script puts both off.
  const run = launch([], probe, { FYX_PROBE_SCRIPT: new URL('./put-off-rewards.js', import.meta.url).pathname });
  try {
    const state = await waitFor(probe, (s) => s.page?.view === 'home' && s.page?.surface, 'the honeycomb surface', 60000);
    assert.equal(state.page.surface, 'webgl', 'the web view offers no WebGL here, so the grid stands in');
    // Software GL makes frames slow; the splash hands over once the first frames are through.
    await waitFor(probe, (s) => !s.page?.splash && !s.page?.animating, 'the splash to hand over', 120000);
    const { script } = await waitFor(probe, (s) => s.script, 'the start-up dialogs to be put off', 120000);
    assert.deepEqual(script, { welcome: true, daily: true });
    // Left of the centre the splash is plain background; the honeycomb has cells there.
    const cells = { x: 40, y: 200, width: 256, height: 200 };
    const spread = await screenshotWhenDrawn(join(output, 'petek3d.png'), { bound: 60000, region: cells, spread: 0.06 });
    assert.ok(spread > 0.06, `the honeycomb's cells are drawn on screen (spread ${spread.toFixed(3)} left of the centre)`);
  } finally {
    run.child.kill('SIGTERM');
    await run.exited;
  }
});
