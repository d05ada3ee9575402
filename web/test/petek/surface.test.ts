// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { GameCard } from '../../src/contract';
import { PetekController, type PetekApi } from '../../src/petek/controller';
import { mountSurface, NoWebGL, type PetekViewOptions, type SurfaceCallbacks, type WebGLSurface } from '../../src/petek/surface';
import { card, memoryStore, pool, view } from './fixtures';

// What the 3D view module exports in each test.
const view3d = { exports: {} as Record<string, unknown> };
const loadView = async () => view3d.exports;

function controllerWith(cells: Record<number, string>, games: GameCard[]): Promise<PetekController> {
  const api: PetekApi = {
    petek: async () => view(1, cells),
    games: async () => games,
    putPetek: () => new Promise(() => undefined),
    resetPetek: async () => view(2, {}),
  };
  const controller = new PetekController(api, { store: memoryStore().store, random: () => 0.5 });
  return controller.load().then(() => controller);
}

function callbacks() {
  return { onFocus: vi.fn(), onActivate: vi.fn(), onRevealed: vi.fn() } satisfies SurfaceCallbacks;
}

/** A browser without WebGL 2: the 3D view refuses to start, as the real one does. */
function refuseWebGL() {
  view3d.exports = {
    PetekView: class {
      constructor() {
        throw new NoWebGL();
      }
    },
  };
}

const cellAt = (host: HTMLElement, slot: number) =>
  host.querySelector<HTMLButtonElement>(`.petek-fallback > [role="listitem"] > button[data-slot="${slot}"]`)!;

/** The text a screen reader reads from an element: its content without what is hidden from it. */
function spokenText(el: Element): string {
  const clone = el.cloneNode(true) as Element;
  for (const hidden of clone.querySelectorAll('[aria-hidden="true"]')) hidden.remove();
  return clone.textContent ?? '';
}

let host: HTMLElement;
let warn: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  host = document.createElement('div');
  document.body.append(host);
  view3d.exports = {};
  warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

afterEach(() => {
  host.remove();
  vi.restoreAllMocks();
});

describe('mountSurface', () => {
  it.each([
    [
      'the 3D module has no view',
      () => {
        view3d.exports = {};
      },
    ],
    [
      'the 3D view cannot start',
      () => {
        view3d.exports = {
          PetekView: class {
            constructor() {
              throw new Error('WebGL context lost');
            }
          },
        };
      },
    ],
  ])('falls back to the 25-cell grid when %s', async (_, arrange) => {
    arrange();
    const controller = await controllerWith({ 0: 'a', 1: 'b' }, pool('a', 'b', 'c'));
    const handlers = callbacks();
    const surface = await mountSurface(host, controller, handlers, { loadView });
    expect(surface.kind).toBe('fallback');
    expect(warn).toHaveBeenCalledWith('[petek] WebGL view failed, using the grid', expect.any(Error));
    const list = host.querySelector('.petek-fallback')!;
    expect(list.getAttribute('role')).toBe('list');
    expect(list.getAttribute('aria-label')).toBe('Game honeycomb');
    // Each cell is a plain button inside a list item, so it is announced as a button.
    expect(list.querySelectorAll(':scope > [role="listitem"] > button[type="button"]:not([role])')).toHaveLength(25);
    expect(cellAt(host, 0).className).toBe('on');
    expect(cellAt(host, 0).getAttribute('aria-current')).toBe('true');
    expect(cellAt(host, 0).textContent).toBe('A');
    // A mystery cell shows question marks but is spoken as the mystery text.
    expect(spokenText(cellAt(host, 2))).toBe('Mystery game. Tap to reveal.');
    expect(handlers.onFocus).toHaveBeenCalledExactlyOnceWith(0, { kind: 'game', game: card('a') });
  });

  it('uses the grid without a warning when the browser gives no WebGL 2 context', async () => {
    refuseWebGL();
    const controller = await controllerWith({ 0: 'a' }, pool('a'));
    const surface = await mountSurface(host, controller, callbacks(), { loadView });
    expect(surface.kind).toBe('fallback');
    expect(host.querySelectorAll('.petek-fallback button')).toHaveLength(25);
    expect(warn).not.toHaveBeenCalled();
  });

  it('drives the 3D view when it starts', async () => {
    const made: PetekViewOptions[] = [];
    const reveal = vi.fn();
    view3d.exports = {
      PetekView: class {
        focus = { slot: 7 };
        reveal = reveal;
        constructor(options: PetekViewOptions) {
          made.push(options);
        }
      },
    };
    const controller = await controllerWith({ 0: 'a' }, pool('a'));
    const handlers = callbacks();
    const surface = (await mountSurface(host, controller, handlers, { loadView, reducedMotion: true })) as WebGLSurface;
    expect(surface.kind).toBe('webgl');
    expect(made).toHaveLength(1);
    expect(made[0]).toMatchObject({ host, controller, reducedMotion: true, debug: false });
    made[0]!.onActivate(3, card('a'));
    expect(handlers.onActivate).toHaveBeenCalledWith(3, card('a'));
    expect(surface.focusedSlot()).toBe(7);
    surface.revealFocused();
    expect(reveal).toHaveBeenCalledWith(7);
    expect(host.querySelector('.petek-fallback')).toBeNull();
  });
});

describe('fallback grid', () => {
  async function grid(cells: Record<number, string>, games: GameCard[]) {
    refuseWebGL();
    const controller = await controllerWith(cells, games);
    const handlers = callbacks();
    const surface = await mountSurface(host, controller, handlers, { loadView });
    handlers.onFocus.mockClear();
    return { controller, handlers, surface };
  }

  it('opens the focused slot 0 with one click', async () => {
    const { handlers } = await grid({ 0: 'a', 1: 'b' }, pool('a', 'b'));
    cellAt(host, 0).click();
    expect(handlers.onActivate).toHaveBeenCalledExactlyOnceWith(0, card('a'));
  });

  it('only focuses an unfocused game on the first click and opens it on the second', async () => {
    const { handlers, surface } = await grid({ 0: 'a', 1: 'b' }, pool('a', 'b'));
    cellAt(host, 1).click();
    expect(handlers.onActivate).not.toHaveBeenCalled();
    expect(handlers.onFocus).toHaveBeenCalledExactlyOnceWith(1, { kind: 'game', game: card('b') });
    expect(cellAt(host, 1).className).toBe('on');
    expect(cellAt(host, 0).className).toBe('');
    expect(surface.focusedSlot()).toBe(1);
    expect(surface.focusedGame()).toEqual(card('b'));
    cellAt(host, 1).click();
    expect(handlers.onActivate).toHaveBeenCalledExactlyOnceWith(1, card('b'));
  });

  it('reveals a clicked mystery cell and redraws it as a game', async () => {
    const { handlers, controller } = await grid({ 0: 'a' }, pool('a', 'b'));
    cellAt(host, 3).click();
    expect(handlers.onRevealed).toHaveBeenCalledExactlyOnceWith(card('b'), 3);
    expect(controller.contentAt(3)).toEqual({ kind: 'game', game: card('b') });
    expect(cellAt(host, 3).textContent).toBe('B');
    cellAt(host, 4).click();
    expect(handlers.onRevealed).toHaveBeenCalledOnce();
  });

  it('reveals the focused mystery cell and has no focused game there', async () => {
    const { handlers, surface } = await grid({ 1: 'a' }, pool('a', 'b'));
    expect(surface.focusedGame()).toBeNull();
    surface.revealFocused();
    expect(handlers.onRevealed).toHaveBeenCalledExactlyOnceWith(card('b'), 0);
    expect(surface.focusedGame()).toEqual(card('b'));
  });

  it('focuses on request and stops following the controller once disposed', async () => {
    const { handlers, surface, controller } = await grid({ 0: 'a', 5: 'b' }, pool('a', 'b', 'c'));
    surface.focusOn(5);
    expect(handlers.onFocus).toHaveBeenCalledExactlyOnceWith(5, { kind: 'game', game: card('b') });
    expect(cellAt(host, 5).className).toBe('on');
    surface.dispose();
    expect(host.querySelector('.petek-fallback')).toBeNull();
    expect(controller.listenerCount).toBe(0);
  });

  it.each([
    ['ArrowRight', 6, 7],
    ['ArrowLeft', 6, 5],
    ['ArrowDown', 6, 10],
    ['ArrowUp', 6, 2],
    ['Home', 6, 0],
    ['End', 6, 24],
    ['ArrowUp', 1, 1],
    ['ArrowDown', 22, 22],
    ['ArrowRight', 24, 24],
    ['ArrowLeft', 0, 0],
  ])('moves the selection and the focus with %s from slot %i to %i', async (key, from, to) => {
    const { handlers, surface } = await grid({ 0: 'a', 5: 'b' }, pool('a', 'b', 'c'));
    // Four columns as laid out; the keys follow the layout, not a fixed width.
    host.querySelector<HTMLElement>('.petek-fallback')!.style.gridTemplateColumns = '96px 96px 96px 96px';
    cellAt(host, from).focus();
    surface.focusOn(from);
    handlers.onFocus.mockClear();
    const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true });
    cellAt(host, from).dispatchEvent(event);
    expect(event.defaultPrevented).toBe(true);
    expect(surface.focusedSlot()).toBe(to);
    expect(document.activeElement).toBe(cellAt(host, to));
    const tabStops = [...host.querySelectorAll('button')].filter((cell) => cell.tabIndex === 0);
    expect(tabStops).toEqual([cellAt(host, to)]);
    if (to !== from) expect(handlers.onFocus).toHaveBeenCalledExactlyOnceWith(to, expect.anything());
  });

  it('keeps the focus on a pressed cell when the honeycomb changes and sends focus given to the host to it', async () => {
    const { controller, surface } = await grid({ 0: 'a', 1: 'b' }, pool('a', 'b', 'c'));
    expect(host.tabIndex).toBe(-1);
    const second = cellAt(host, 1);
    second.focus();
    second.click();
    controller.reveal(7);
    expect(cellAt(host, 1)).toBe(second);
    expect(document.activeElement).toBe(second);
    expect(second.getAttribute('aria-current')).toBe('true');
    expect(cellAt(host, 0).hasAttribute('aria-current')).toBe(false);
    second.blur();
    host.focus();
    expect(document.activeElement).toBe(second);
    // Focus moved by the shell only follows into the grid when the grid had it.
    surface.focusOn(0);
    expect(document.activeElement).toBe(cellAt(host, 0));
    cellAt(host, 0).blur();
    surface.focusOn(1);
    expect(document.activeElement).not.toBe(second);
  });

  it('selects a pressed mystery cell and reports the game it turned into', async () => {
    const { handlers, surface } = await grid({ 0: 'a' }, pool('a', 'b'));
    cellAt(host, 3).click();
    expect(surface.focusedSlot()).toBe(3);
    expect(handlers.onFocus.mock.calls).toEqual([
      [3, { kind: 'mystery', candidate: card('b') }],
      [3, { kind: 'game', game: card('b') }],
    ]);
  });
});
