// Shared by the browser's and the desktop shell's play benchmarks: the in-page steps (plain text,
// since the desktop's test probe runs page script only as text) and how memory figures print.

/**
 * `async (slug) => times`: from the home view, opens the game as a tap on its honeycomb cell does,
 * and waits until the game plays. With the debug global (a "shellcheck" page) it focuses the
 * game's cell and taps it as a pointer would; without it, it takes the route the tap's activation
 * takes. Resolves with how it opened the game, the start's time by `Date.now()` (the one clock
 * other processes share; each page's own clock may drift from it) and, in milliseconds after the
 * start, the game frame's load and the game's "playing" state (its loading overlay gone).
 */
export const playCycle = `async (slug) => {
  const until = async (check, what, ms = 60000) => {
    for (const end = performance.now() + ms; performance.now() < end; await new Promise((r) => setTimeout(r, 10)))
      if (check()) return;
    throw new Error('timed out waiting for ' + what);
  };
  const shell = window.__fyxShell;
  const atHome = () => document.getElementById('app')?.getAttribute('data-view') === 'home' && !document.querySelector('.game-frame iframe');
  if (!atHome()) location.hash = '#/';
  await until(() => atHome() && document.querySelector('[data-testid="petek"]'), 'the home view');

  let open = () => (location.hash = '#/play/' + slug + '?from=petek');
  if (shell) {
    await until(() => shell.surface()?.view, 'the honeycomb');
    const view = shell.surface().view;
    let slot = -1;
    for (let s = 0; s < 1000 && slot < 0; s++) {
      const content = shell.petek.contentAt(s);
      if (content.kind === 'game' && content.game.slug === slug) slot = s;
    }
    if (slot < 0) throw new Error('no cell holds ' + slug);
    view.focusOn(slot, true);
    await until(() => view.motion.still, 'the honeycomb to rest');
    const canvas = document.querySelector('.petek-canvas');
    const box = canvas.getBoundingClientRect();
    const at = { clientX: box.left + box.width / 2, clientY: box.top + box.height / 2, pointerId: 1, bubbles: true, isPrimary: true };
    open = () => {
      canvas.dispatchEvent(new PointerEvent('pointerdown', { ...at, buttons: 1 }));
      canvas.dispatchEvent(new PointerEvent('pointerup', { ...at, buttons: 0 }));
    };
  }

  const times = {};
  const clock = () => performance.timeOrigin + performance.now();
  const onLoad = (event) => {
    if (event.target instanceof HTMLIFrameElement && !times.frameLoad) times.frameLoad = clock();
  };
  document.addEventListener('load', onLoad, true);
  const watch = new MutationObserver(() => {
    if (!times.playing && document.querySelector('.game-layer[data-state="playing"]')) times.playing = clock();
  });
  watch.observe(document.body, { subtree: true, childList: true, attributes: true, attributeFilter: ['data-state'] });
  const wall = Date.now();
  times.start = clock();
  open();
  try {
    await until(() => times.playing, 'the game to play');
  } finally {
    watch.disconnect();
    document.removeEventListener('load', onLoad, true);
  }
  return { via: shell ? 'tap' : 'route', start: wall, frameLoad: times.frameLoad - times.start, playing: times.playing - times.start };
}`;

/** The canvas calls whose first use counts as the game's first drawing. */
export const DRAWING_CALLS = ['fillRect', 'drawImage', 'fill', 'putImageData'];

/** `async () => void`: leaves the game for the home view. */
export const goHome = `async () => {
  location.hash = '#/';
  for (const end = performance.now() + 60000; performance.now() < end; await new Promise((r) => setTimeout(r, 10)))
    if (document.getElementById('app')?.getAttribute('data-view') === 'home' && !document.querySelector('.game-frame iframe')) return;
  throw new Error('timed out waiting for the home view');
}`;

/** Memory at successive points as "a -> b (+x %) -> c (+y %) MiB", each step against the one before. */
export function memoryGrowth(points, key) {
  const steps = points.map((point, i) => {
    const value = point[key].toFixed(1);
    return i === 0 ? value : `${value} (${((point[key] / points[i - 1][key] - 1) * 100).toFixed(1)} %)`;
  });
  return `${steps.join(' -> ')} MiB`;
}
