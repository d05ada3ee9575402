// The game layer: the game screen, which opens a play route's game over the honeycomb.
import type { GameCard } from '../contract';
import { GameScreen, type ScreenApi } from '../game/screen';

/** What the shell needs of its game screen. */
export interface GameLayer {
  el: HTMLElement;
  open(slug: string, source: string): Promise<void>;
  close(): Promise<void>;
  dispose(): void;
}

export interface GameLayerOptions {
  api: ScreenApi;
  cardFor(slug: string): Promise<GameCard | null>;
  onExit(): void;
  /** Counts a local play for the honeycomb, once per run. */
  onPlay(slug: string): void;
}

export function createGameLayer(options: GameLayerOptions): GameLayer {
  return new GameScreen(options);
}
