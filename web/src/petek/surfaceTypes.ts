// The members the home shell drives a honeycomb surface through, apart from how one is mounted.
import type { GameCard } from '../contract';
import type { CellContent } from './model';

export interface SurfaceCallbacks {
  onFocus(slot: number, content: CellContent): void;
  onActivate(slot: number, game: GameCard): void;
  onRevealed(game: GameCard, slot: number): void;
}

export interface SurfaceOptions {
  /** Loads the 3D view's module; the caller owns the import so the honeycomb layer does not depend on the view. */
  loadView: () => Promise<Readonly<Record<string, unknown>>>;
  reducedMotion?: boolean;
  debug?: boolean;
}

/** The members the surface and the 3D view share. */
export interface Drawable {
  start(): void;
  stop(): void;
  setTheme(): void;
  refresh(): void;
  dispose(): void;
  focusOn(slot: number, immediate?: boolean): void;
  focusedGame(): GameCard | null;
}

export interface PetekSurface extends Drawable {
  readonly kind: 'webgl' | 'fallback';
  focusedSlot(): number;
  revealFocused(): void;
}

