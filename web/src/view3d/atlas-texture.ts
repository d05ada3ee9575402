// The tile atlas on the GPU: storage for as many rows of tiles as are in use, filled tile by tile
// from the atlas's tile canvas. A catalogue of a few dozen games uses three or four of the nine
// rows, and a full-size texture would hold tens of megabytes of nothing (twice over with
// software rendering, which keeps a copy of its own).
import { DataTexture, LinearFilter, Texture, Vector2, type WebGLRenderer } from 'three';
import { ATLAS_COLS, ATLAS_ROWS, ATLAS_SIZE, type AtlasCanvas, type AtlasContext, TILE_H, TILE_W, tileOrigin } from './atlas';

/** Storage for `rows` rows of tiles, allocated without data: tiles arrive one by one. */
function emptyTexture(rows: number): DataTexture {
  const texture = new DataTexture(null, ATLAS_SIZE, rows * TILE_H);
  texture.source.dataReady = false;
  texture.minFilter = LinearFilter;
  texture.magFilter = LinearFilter;
  // Canvas rows run top down; the shader reads the atlas the other way up.
  texture.flipY = true;
  texture.needsUpdate = true;
  return texture;
}

export class AtlasTexture {
  /** The shader's view of the texture: the sampler, and one tile's size in texture coordinates. */
  readonly uniforms = { uAtlas: { value: emptyTexture(1) }, uTileUV: { value: new Vector2(TILE_W / ATLAS_SIZE, 1) } };
  /** Whether a tile was uploaded since the texture was (re)allocated. */
  private holdsTiles = false;
  /** The tile canvas as an upload source; never drawn itself. */
  private readonly source: Texture;
  private readonly uploadAt = new Vector2();

  /**
   * `tileCanvas` is the atlas's tile canvas; `reallocated` is called when a larger texture replaces
   * one that held tiles, which must then be uploaded again.
   */
  constructor(
    private readonly renderer: WebGLRenderer,
    tileCanvas: AtlasCanvas<AtlasContext>,
    private readonly reallocated: () => void,
  ) {
    this.source = new Texture(tileCanvas);
  }

  private get rows(): number {
    return this.uniforms.uAtlas.value.image.height / TILE_H;
  }

  /** Makes room for tiles 0 to `tiles` − 1. */
  reserve(tiles: number): void {
    const rows = Math.min(ATLAS_ROWS, Math.ceil(tiles / ATLAS_COLS));
    if (rows <= this.rows) return;
    const held = this.holdsTiles;
    this.uniforms.uAtlas.value.dispose();
    this.uniforms.uAtlas.value = emptyTexture(rows);
    this.uniforms.uTileUV.value.y = 1 / rows;
    this.holdsTiles = false;
    if (held) this.reallocated();
  }

  /** Uploads the tile canvas, which holds tile `index`, into that tile's place. */
  upload(index: number): void {
    this.reserve(index + 1);
    const { x, y } = tileOrigin(index);
    // Flipped on upload, so the tile's place is counted from the bottom.
    this.uploadAt.set(x, this.rows * TILE_H - y - TILE_H);
    this.renderer.copyTextureToTexture(this.source, this.uniforms.uAtlas.value, null, this.uploadAt);
    this.holdsTiles = true;
  }

  /** After a lost context: the texture is allocated again, empty. */
  restore(): void {
    this.uniforms.uAtlas.value.needsUpdate = true;
    this.holdsTiles = false;
  }

  dispose(): void {
    this.uniforms.uAtlas.value.dispose();
    this.source.dispose();
  }
}
