// Mounting the honeycomb surface: the 3D view where WebGL runs, otherwise the flat grid. The
// home shell drives either through the same members and learns which one it got from `kind`.
import { mark } from '../base/clock';
import type { PetekController } from './controller';
import { mountGrid } from './grid';
import type { Drawable, PetekSurface, SurfaceCallbacks, SurfaceOptions } from './surfaceTypes';

export type { PetekSurface, SurfaceCallbacks, SurfaceOptions } from './surfaceTypes';

export interface FrameStats {
  frames: number;
  frameMs: number[];
  cpuMs: number[];
  pixelRatio: number;
  instances: number;
  draws: number;
  triangles: number;
}

/** What the 3D view offers; its constructor throws when it cannot run ({@link NoWebGL} without WebGL 2). */
export interface PetekViewLike extends Drawable {
  readonly focus: { readonly slot: number };
  reveal(slot: number): void;
  frameStats(): FrameStats;
  resetStats(): void;
  litPixels(): number;
}

export interface PetekViewOptions extends SurfaceCallbacks {
  host: HTMLElement;
  controller: Pick<PetekController, 'on' | 'contentAt' | 'plays' | 'reveal'>;
  reducedMotion: boolean;
  debug: boolean;
}

export type PetekViewClass = new (options: PetekViewOptions) => PetekViewLike;

export interface WebGLSurface extends PetekSurface {
  readonly kind: 'webgl';
  readonly view: PetekViewLike;
  frameStats(): FrameStats;
  resetStats(): void;
  litPixels(): number;
}

/**
 * What the 3D view throws when the browser gives it no WebGL 2 context: the grid is then the
 * expected surface, not a fault. The view asks for its own context rather than a probe asking
 * first, so that start-up makes one WebGL context, not two.
 */
export class NoWebGL extends Error {
  constructor() {
    super('the browser gives no WebGL 2 context');
    this.name = 'NoWebGL';
  }
}

// Checked when it arrives: a build whose 3D view is missing or broken falls back to the grid.
async function loadViewClass(loadView: SurfaceOptions['loadView']): Promise<PetekViewClass> {
  const mod = await loadView();
  if (typeof mod.PetekView !== 'function') throw new Error('the 3D view module has no PetekView');
  return mod.PetekView as PetekViewClass;
}

function webglSurface(view: PetekViewLike): WebGLSurface {
  return {
    kind: 'webgl',
    view,
    start: () => view.start(),
    stop: () => view.stop(),
    setTheme: () => view.setTheme(),
    refresh: () => view.refresh(),
    dispose: () => view.dispose(),
    focusOn: (slot, immediate) => view.focusOn(slot, immediate),
    focusedGame: () => view.focusedGame(),
    focusedSlot: () => view.focus.slot,
    revealFocused: () => view.reveal(view.focus.slot),
    frameStats: () => view.frameStats(),
    resetStats: () => view.resetStats(),
    litPixels: () => view.litPixels(),
  };
}

export async function mountSurface(
  host: HTMLElement,
  controller: PetekController,
  callbacks: SurfaceCallbacks,
  { loadView, reducedMotion = false, debug = false }: SurfaceOptions,
): Promise<PetekSurface> {
  try {
    const PetekView = await loadViewClass(loadView);
    mark('fyx:3d-module');
    const view = new PetekView({
      host,
      controller,
      onFocus: (slot, content) => callbacks.onFocus(slot, content),
      onActivate: (slot, game) => callbacks.onActivate(slot, game),
      onRevealed: (game, slot) => callbacks.onRevealed(game, slot),
      reducedMotion,
      debug,
    });
    return webglSurface(view);
  } catch (error) {
    if (!(error instanceof NoWebGL)) console.warn('[petek] WebGL view failed, using the grid', error);
  }
  return mountGrid(host, controller, callbacks);
}
