// How a game's local play count shows on its tile; the 3D view draws with these.

/** Scale of every mystery tile and of a game nobody has played here yet. */
export const TILE_SCALE = 0.88;

/** Grows from 0.88 (no plays) to 0.98 (50 plays or more), quickly at first. */
export function baseScaleForPlays(plays: number): number {
  return TILE_SCALE + 0.1 * Math.min(1, Math.log(1 + Math.max(0, plays)) / Math.log(51));
}

export function starsForPlays(plays: number): number {
  if (plays >= 100) return 3;
  if (plays >= 10) return 2;
  if (plays >= 1) return 1;
  return 0;
}
