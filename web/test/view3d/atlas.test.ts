// The tile atlas and the per-build tile allocation, on a 2D context that records its calls.
import { describe, expect, it } from 'vitest';
import { ATLAS_CAPACITY, ATLAS_SIZE, TILE_H, TILE_W, TileAtlas, tileOrigin, type AtlasContext } from '../../src/view3d/atlas';
import { allocateTiles, type CellArt, tilesInUseAfter } from '../../src/view3d/tiles';

class RecordingContext implements AtlasContext {
  calls: string[] = [];
  save() {}
  restore() {}
  clearRect(x: number, y: number, w: number, h: number) {
    this.calls.push(`clear ${x},${y} ${w}x${h}`);
  }
  /** What painters call: records which tile they painted. */
  paint(name: string) {
    this.calls.push(`paint ${name}`);
  }
}

function newAtlas(): { atlas: TileAtlas<RecordingContext>; ctx: RecordingContext } {
  const ctx = new RecordingContext();
  const atlas = new TileAtlas<RecordingContext>({ width: 0, height: 0, getContext: () => ctx }, (index) =>
    ctx.calls.push(`upload ${index}`),
  );
  return { atlas, ctx };
}

const painter = (name: string) => (ctx: RecordingContext) => ctx.paint(name);
const paints = (ctx: RecordingContext) => ctx.calls.filter((c) => c.startsWith('paint'));

describe('tile atlas', () => {
  it('is a 2048 px square of 10 × 9 tiles, painted one tile at a time', () => {
    const { atlas } = newAtlas();
    expect([atlas.canvas.width, atlas.canvas.height]).toEqual([TILE_W, TILE_H]);
    expect(ATLAS_CAPACITY).toBe(90);
    // The last tile still fits inside the square.
    const last = tileOrigin(ATLAS_CAPACITY - 1);
    expect(last.x + TILE_W).toBeLessThanOrEqual(ATLAS_SIZE);
    expect(last.y + TILE_H).toBeLessThanOrEqual(ATLAS_SIZE);
    expect(tileOrigin(12)).toEqual({ x: TILE_W * 2, y: TILE_H });
  });

  it('fails without a 2D context', () => {
    expect(() => new TileAtlas({ width: 0, height: 0, getContext: () => null }, () => undefined)).toThrow(
      '2D canvas unavailable',
    );
  });

  it('paints a miss on a cleared canvas and uploads that tile alone', () => {
    const { atlas, ctx } = newAtlas();
    expect(atlas.get('g:a', painter('a'))).toBe(0);
    expect(atlas.get('g:b', painter('b'))).toBe(1);
    expect(ctx.calls).toEqual([
      `clear 0,0 ${TILE_W}x${TILE_H}`,
      'paint a',
      'upload 0',
      `clear 0,0 ${TILE_W}x${TILE_H}`,
      'paint b',
      'upload 1',
    ]);
  });

  it('takes a hit’s new painter without drawing or uploading; repaints use it', () => {
    const { atlas, ctx } = newAtlas();
    atlas.get('g:a', painter('old'));
    expect(atlas.get('g:a', painter('new'))).toBe(0);
    expect(ctx.calls.filter((c) => !c.startsWith('clear'))).toEqual(['paint old', 'upload 0']);
    atlas.repaintAll();
    expect(paints(ctx)).toEqual(['paint old', 'paint new']);
    expect(ctx.calls.at(-1)).toBe('upload 0');
    atlas.repaint('g:missing');
    expect(paints(ctx)).toHaveLength(2);
  });

  it('evicts the least recently used tile for the 91st key of a later build', () => {
    const { atlas } = newAtlas();
    atlas.beginBuild();
    for (let i = 0; i < 90; i++) atlas.get(`g:${i}`, painter(String(i)));
    atlas.beginBuild();
    atlas.get('g:0', painter('0'));
    expect(atlas.get('g:new', painter('new'))).toBe(1);
    expect(atlas.slots.has('g:1')).toBe(false);
    expect(atlas.slots.has('g:0')).toBe(true);
  });

  it('never evicts a tile the current build uses', () => {
    const { atlas } = newAtlas();
    atlas.beginBuild();
    for (let i = 0; i < 90; i++) atlas.get(`g:${i}`, painter(String(i)));
    expect(atlas.get('g:overflow', painter('x'))).toBeNull();
    expect(atlas.slots.size).toBe(90);
  });
});

describe('tiles of a build', () => {
  const art = (key: string, distance: number, fallbackKey = 'g:?'): CellArt<RecordingContext> => ({
    key,
    paint: painter(key),
    fallbackKey,
    fallbackPaint: painter(fallbackKey),
    distance,
  });

  it('shares tiles between cells showing the same art', () => {
    const { atlas } = newAtlas();
    const tiles = allocateTiles(atlas, [art('g:a', 0), art('m:b', 1, 'm:-'), art('g:a', 2), art('m:b', 1, 'm:-')]);
    expect(tiles).toEqual([0, 1, 0, 1]);
  });

  it('gives the nearest cells their own art when a build needs more tiles than the atlas holds', () => {
    const { atlas, ctx } = newAtlas();
    // 100 distinct games, listed far to near: the near ones must still win.
    const cells = Array.from({ length: 100 }, (_, i) => art(`g:${i}`, 100 - i));
    const tiles = allocateTiles(atlas, cells);
    const fallback = atlas.slots.get('g:?')!.index;
    const own = tiles.filter((t) => t !== fallback);
    expect(new Set(own).size).toBe(own.length);
    expect(own).toHaveLength(89);
    expect(tiles.slice(0, 11)).toEqual(new Array(11).fill(fallback));
    expect(tiles.slice(11).every((t) => t !== fallback)).toBe(true);
    // Nothing this build shows was painted over.
    expect(paints(ctx)).toHaveLength(90);
  });

  it('keeps mysteries on the mystery fallback when the atlas is full', () => {
    const { atlas } = newAtlas();
    const cells = [...Array.from({ length: 95 }, (_, i) => art(`g:${i}`, 1)), art('m:z', 9, 'm:-')];
    const tiles = allocateTiles(atlas, cells);
    expect(tiles.at(-1)).toBe(atlas.slots.get('m:-')!.index);
  });

  const games = (from: number, to: number) => Array.from({ length: to - from }, (_, i) => art(`g:${from + i}`, i));

  it.each([
    ['a first build', [], games(0, 25), 25],
    ['a build of art already in the atlas', [games(0, 25)], games(5, 20), 25],
    ['a build adding new art', [games(0, 25)], games(20, 40), 40],
    ['a build past the capacity', [], games(0, 100), 90],
    ['a full atlas reusing tiles', [games(0, 90)], games(50, 120), 90],
  ])('counts the tiles in use after %s, covering every tile handed out', (_case, before, build, inUse) => {
    const { atlas } = newAtlas();
    for (const cells of before) allocateTiles(atlas, cells);
    expect(tilesInUseAfter(atlas, build)).toBe(inUse);
    expect(Math.max(...allocateTiles(atlas, build))).toBeLessThan(inUse);
  });
});
