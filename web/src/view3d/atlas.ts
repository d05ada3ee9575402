// The tile atlas: one square texture cut into tiles, one per distinct game or mystery art. A tile
// is painted on a small canvas of its own and handed over for upload into its place, only on a
// miss or when asked to repaint, never per frame: uploading the whole square for every change
// costs far more than the few tiles that changed, most of all with software rendering.

export const ATLAS_SIZE = 2048;
export const TILE_W = 192;
export const TILE_H = 222;
export const ATLAS_COLS = Math.floor(ATLAS_SIZE / TILE_W);
export const ATLAS_ROWS = Math.floor(ATLAS_SIZE / TILE_H);
export const ATLAS_CAPACITY = ATLAS_COLS * ATLAS_ROWS;

/** What the atlas itself does with the 2D context; painters may use the rest. */
export interface AtlasContext {
  save(): void;
  restore(): void;
  clearRect(x: number, y: number, w: number, h: number): void;
}

export interface AtlasCanvas<C extends AtlasContext> {
  width: number;
  height: number;
  getContext(type: '2d'): C | null;
}

export type Painter<C extends AtlasContext = CanvasRenderingContext2D> = (ctx: C, width: number, height: number) => void;

/** Where a tile sits in the atlas, in pixels from its top left corner. */
export function tileOrigin(index: number): { x: number; y: number } {
  return { x: (index % ATLAS_COLS) * TILE_W, y: Math.floor(index / ATLAS_COLS) * TILE_H };
}

interface Entry<C extends AtlasContext> {
  index: number;
  stamp: number;
  /** The build that last used the tile; a tile of the current build is never evicted. */
  build: number;
  paint: Painter<C>;
}

export class TileAtlas<C extends AtlasContext = CanvasRenderingContext2D> {
  readonly slots = new Map<string, Entry<C>>();
  stamp = 0;
  private readonly ctx: C;
  private build = 0;

  /**
   * `canvas` is one tile's size; `upload` is called after each paint, while the canvas holds the
   * tile, with the tile's index.
   */
  constructor(
    readonly canvas: AtlasCanvas<C>,
    private readonly upload: (index: number) => void,
  ) {
    canvas.width = TILE_W;
    canvas.height = TILE_H;
    const ctx = canvas.getContext('2d');
    if (!ctx) throw new Error('2D canvas unavailable');
    this.ctx = ctx;
  }

  /** Starts a build: tiles used from now on are kept until the next build starts. */
  beginBuild(): void {
    this.build++;
  }

  /**
   * The tile index for a key. A hit takes the new painter without redrawing; a miss takes a free
   * tile, else the least recently used one not used by this build. Null when every tile is
   * taken by this build: the caller shows a shared fallback tile instead.
   */
  get(key: string, paint: Painter<C>): number | null {
    const hit = this.slots.get(key);
    if (hit) {
      hit.stamp = ++this.stamp;
      hit.build = this.build;
      hit.paint = paint;
      return hit.index;
    }
    const index = this.freeIndex();
    if (index === null) return null;
    this.slots.set(key, { index, stamp: ++this.stamp, build: this.build, paint });
    this.draw(index, paint);
    return index;
  }

  repaint(key: string): void {
    const entry = this.slots.get(key);
    if (entry) this.draw(entry.index, entry.paint);
  }

  repaintAll(): void {
    for (const entry of this.slots.values()) this.draw(entry.index, entry.paint);
  }

  private freeIndex(): number | null {
    if (this.slots.size < ATLAS_CAPACITY) return this.slots.size;
    let oldest: [string, Entry<C>] | null = null;
    for (const pair of this.slots) {
      if (pair[1].build === this.build) continue;
      if (!oldest || pair[1].stamp < oldest[1].stamp) oldest = pair;
    }
    if (!oldest) return null;
    this.slots.delete(oldest[0]);
    return oldest[1].index;
  }

  private draw(index: number, paint: Painter<C>): void {
    const ctx = this.ctx;
    ctx.save();
    ctx.clearRect(0, 0, TILE_W, TILE_H);
    paint(ctx, TILE_W, TILE_H);
    ctx.restore();
    this.upload(index);
  }
}
