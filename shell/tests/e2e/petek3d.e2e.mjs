// The 3D honeycomb in the real window: WebKitGTK on Mesa's software GL draws the WebGL surface.
// Where the web view offers no WebGL the flat grid must stand in; the test says which it saw.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { launch, output, waitFor, screenshotWhenDrawn } from './harness.mjs';

test('the home view shows the WebGL honeycomb, and a screenshot of it is kept', async () => {
  const probe = join(output, 'petek3d-probe.json');
  const run = launch([], probe);
  try {
    const state = await waitFor(probe, (s) => s.page?.view === 'home' && s.page?.surface, 'the honeycomb surface', 60000);
    assert.equal(state.page.surface, 'webgl', 'the web view offers no WebGL here, so the grid stands in');
    // Software GL makes frames slow; the splash hands over once the first frames are through.
    await waitFor(probe, (s) => !s.page?.splash && !s.page?.animating, 'the splash to hand over', 120000);
    assert.ok((await screenshotWhenDrawn(join(output, 'petek3d.png'))) > 0.02, 'the honeycomb is drawn on screen');
  } finally {
    run.child.kill('SIGTERM');
    await run.exited;
  }
});
