// Which atlas tile each built cell shows. Tiles are handed out nearest the build centre first,
// and a build never evicts a tile it is itself using: when it needs more distinct tiles than
// the atlas holds, the furthest cells share a plain fallback tile instead.
import { ATLAS_CAPACITY, type AtlasContext, type Painter, type TileAtlas } from './atlas';

export interface CellArt<C extends AtlasContext> {
  key: string;
  paint: Painter<C>;
  /** The shared tile shown when the atlas is full for this build. */
  fallbackKey: string;
  fallbackPaint: Painter<C>;
  /** Cells from the build centre; nearer cells get their own art first. */
  distance: number;
}

/** How many atlas tiles are in use once `cells` are allocated: what the GPU texture must hold. */
export function tilesInUseAfter<C extends AtlasContext>(atlas: TileAtlas<C>, cells: readonly CellArt<C>[]): number {
  const keys = new Set(cells.map((cell) => cell.key));
  let added = 0;
  for (const key of keys) if (!atlas.slots.has(key)) added++;
  // Past capacity, tiles are reused (or fallbacks shared): every tile may then be in use.
  return keys.size > ATLAS_CAPACITY ? ATLAS_CAPACITY : Math.min(ATLAS_CAPACITY, atlas.slots.size + added);
}

export function allocateTiles<C extends AtlasContext>(atlas: TileAtlas<C>, cells: readonly CellArt<C>[]): number[] {
  atlas.beginBuild();
  const tiles = new Array<number>(cells.length).fill(0);
  if (new Set(cells.map((cell) => cell.key)).size > ATLAS_CAPACITY) {
    // Taken before the atlas fills up, so the fallbacks always have a tile.
    for (const cell of cells) atlas.get(cell.fallbackKey, cell.fallbackPaint);
  }
  const order = cells.map((_, i) => i).sort((a, b) => cells[a].distance - cells[b].distance);
  for (const i of order) {
    const cell = cells[i];
    tiles[i] = atlas.get(cell.key, cell.paint) ?? atlas.get(cell.fallbackKey, cell.fallbackPaint) ?? 0;
  }
  return tiles;
}
