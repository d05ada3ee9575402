// The canvas: a fixed world scaled to fit the window and centred, its backing store sized in
// device pixels so it stays crisp at any pixel ratio; pointer positions map back into the world.

export interface World {
  width: number;
  height: number;
}

export interface View {
  /** World units to CSS pixels. */
  scale: number;
  /** Where the world's origin sits in the window, in CSS pixels. */
  x: number;
  y: number;
  /** The window in CSS pixels, and the pixel ratio. */
  width: number;
  height: number;
  dpr: number;
  /** Top inset in world units kept free of the host's floating controls and notches. */
  top: number;
}

/** Fits the world inside a box, centred, as large as it goes. */
export function fitWorld(world: World, width: number, height: number, dpr: number, topInset = 0): View {
  const scale = Math.min(width / world.width, height / world.height);
  return {
    scale,
    x: (width - world.width * scale) / 2,
    y: (height - world.height * scale) / 2,
    width,
    height,
    dpr,
    top: Math.max(0, topInset - (height - world.height * scale) / 2) / scale,
  };
}

/** What a round draws with: the view, and art blitted from rasters made at the screen's resolution. */
export interface Painter {
  readonly view: View;
  /**
   * Draws an image at a world rectangle, from a raster cached at that size; art that may be
   * stretched (uniform along one side) names a fixed raster size there, so one raster serves all.
   */
  sprite(image: CanvasImageSource, x: number, y: number, w: number, h: number, raster?: { w?: number; h?: number }): void;
  /** Draws a world-sized layer painted once per view size (static backdrops). */
  layer(key: string, paint: (ctx: CanvasRenderingContext2D) => void): void;
}

export class Stage implements Painter {
  view: View;
  readonly ctx: CanvasRenderingContext2D;
  private topInset = 0;
  private laidOut = false;
  private rasters = new Map<unknown, Map<string, HTMLCanvasElement>>();

  constructor(
    readonly canvas: HTMLCanvasElement,
    private readonly world: World,
  ) {
    this.ctx = canvas.getContext('2d')!;
    this.view = this.measure();
  }

  /** Space the host's controls take at the top of the frame, in CSS pixels. */
  setTopInset(px: number): void {
    this.topInset = px;
  }

  resize(): void {
    const before = this.laidOut ? this.view : null;
    this.view = this.measure();
    const { scale, x, y, dpr } = this.view;
    // The host lays the frame out again on every change of its chrome, mostly to the same box.
    // Sizing a canvas, even to the size it has, clears it and has the browser allocate it anew,
    // so an unchanged box keeps the canvas and the rasters made for it.
    if (before && before.scale === scale && before.x === x && before.y === y && before.dpr === dpr) return;
    this.laidOut = true;
    this.rasters.clear();
    const { width, height } = this.world;
    Object.assign(this.canvas.style, {
      left: `${x}px`,
      top: `${y}px`,
      width: `${width * scale}px`,
      height: `${height * scale}px`,
    });
    this.canvas.width = Math.max(1, Math.round(width * scale * dpr));
    this.canvas.height = Math.max(1, Math.round(height * scale * dpr));
  }

  /** Clears to `background` and leaves the context drawing in world units. */
  begin(background: string): CanvasRenderingContext2D {
    const { ctx, view } = this;
    const s = view.scale * view.dpr;
    ctx.setTransform(s, 0, 0, s, 0, 0);
    ctx.fillStyle = background;
    ctx.fillRect(0, 0, this.world.width, this.world.height);
    return ctx;
  }

  sprite(image: CanvasImageSource, x: number, y: number, w: number, h: number, raster: { w?: number; h?: number } = {}): void {
    if (w <= 0 || h <= 0) return;
    const k = this.view.scale * this.view.dpr;
    const pw = Math.max(1, Math.round((raster.w ?? w) * k));
    const ph = Math.max(1, Math.round((raster.h ?? h) * k));
    const cached = this.raster(image, `${pw}x${ph}`, pw, ph, (ctx) => ctx.drawImage(image, 0, 0, pw, ph));
    this.ctx.drawImage(cached, x, y, w, h);
  }

  layer(key: string, paint: (ctx: CanvasRenderingContext2D) => void): void {
    const k = this.view.scale * this.view.dpr;
    const { width, height } = this.world;
    const raster = this.raster(key, 'layer', Math.round(width * k), Math.round(height * k), (ctx) => {
      ctx.scale(k, k);
      paint(ctx);
    });
    this.ctx.drawImage(raster, 0, 0, width, height);
  }

  toWorld(clientX: number, clientY: number): { x: number; y: number } {
    const { scale, x, y } = this.view;
    return { x: (clientX - x) / scale, y: (clientY - y) / scale };
  }

  private raster(owner: unknown, key: string, pw: number, ph: number, paint: (ctx: CanvasRenderingContext2D) => void) {
    let sizes = this.rasters.get(owner);
    if (!sizes) this.rasters.set(owner, (sizes = new Map()));
    let raster = sizes.get(key);
    if (!raster) {
      raster = document.createElement('canvas');
      raster.width = pw;
      raster.height = ph;
      paint(raster.getContext('2d')!);
      sizes.set(key, raster);
    }
    return raster;
  }

  private measure(): View {
    const { innerWidth, innerHeight, devicePixelRatio } = window;
    return fitWorld(this.world, innerWidth, innerHeight, devicePixelRatio || 1, this.topInset);
  }
}
