// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { GameCard } from '../../src/contract';
import { PetekController, type PetekApi } from '../../src/petek/controller';
import { mountSurface, type PetekViewOptions, type SurfaceCallbacks, type WebGLSurface } from '../../src/petek/surface';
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

/** Lets the probe get a WebGL context (or not); the returned mock counts the probe contexts released. */
function allowWebGL(allowed: boolean) {
  const loseContext = vi.fn();
  const context = { getExtension: (name: string) => (name === 'WEBGL_lose_context' ? { loseContext } : null) };
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(((kind: string) =>
    allowed && kind === 'webgl' ? context : null) as HTMLCanvasElement['getContext']);
  return loseContext;
}

const cellAt = (host: HTMLElement, slot: number) =>
  host.querySelector<HTMLButtonElement>(`.petek-fallback > button[data-slot="${slot}"]`)!;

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
    allowWebGL(true);
    arrange();
    const controller = await controllerWith({ 0: 'a', 1: 'b' }, pool('a', 'b', 'c'));
    const handlers = callbacks();
    const surface = await mountSurface(host, controller, handlers, { loadView });
    expect(surface.kind).toBe('fallback');
    expect(warn).toHaveBeenCalledWith('[petek] WebGL view failed, using the grid', expect.any(Error));
    const list = host.querySelector('.petek-fallback')!;
    expect(list.getAttribute('role')).toBe('list');
    expect(list.getAttribute('aria-label')).toBe('Game honeycomb');
    expect(list.querySelectorAll('button[role="listitem"][type="button"]')).toHaveLength(25);
    expect(cellAt(host, 0).className).toBe('on');
    expect(cellAt(host, 0).textContent).toBe('A');
    expect(cellAt(host, 2).textContent).toBe('??');
    expect(handlers.onFocus).toHaveBeenCalledExactlyOnceWith(0, { kind: 'game', game: card('a') });
  });

  it('uses the grid without trying the 3D view when the browser refuses both WebGL contexts', async () => {
    allowWebGL(false);
    view3d.exports = { PetekView: vi.fn() };
    const controller = await controllerWith({ 0: 'a' }, pool('a'));
    const surface = await mountSurface(host, controller, callbacks(), { loadView });
    expect(surface.kind).toBe('fallback');
    expect(view3d.exports.PetekView).not.toHaveBeenCalled();
    expect(warn).not.toHaveBeenCalled();
  });

  it('drives the 3D view when it starts', async () => {
    const released = allowWebGL(true);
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
    // The probe's own context is released once it has answered.
    expect(released).toHaveBeenCalledOnce();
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
    allowWebGL(false);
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
});
