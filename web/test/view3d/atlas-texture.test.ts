// The atlas's GPU texture: sized to the rows in use, grown on demand, tiles placed bottom up.
import type { DataTexture, Texture, Vector2, WebGLRenderer } from 'three';
import { describe, expect, it } from 'vitest';
import { ATLAS_SIZE, TILE_H, TILE_W } from '../../src/view3d/atlas';
import { AtlasTexture } from '../../src/view3d/atlas-texture';

function newTexture() {
  const uploads: { height: number; x: number; y: number }[] = [];
  const renderer = {
    copyTextureToTexture(_source: Texture, target: DataTexture, _region: null, at: Vector2) {
      uploads.push({ height: target.image.height, x: at.x, y: at.y });
    },
  } as unknown as WebGLRenderer;
  let reallocations = 0;
  const texture = new AtlasTexture(renderer, { width: TILE_W, height: TILE_H, getContext: () => null }, () => reallocations++);
  const size = () => {
    const { width, height } = texture.uniforms.uAtlas.value.image;
    return { width, height, tileUV: texture.uniforms.uTileUV.value.toArray() };
  };
  return { texture, uploads, size, reallocations: () => reallocations };
}

describe('atlas texture', () => {
  it.each([
    [1, 1],
    [10, 1],
    [11, 2],
    [25, 3],
    [90, 9],
    [1000, 9],
  ])('reserved for %i tiles, holds %i rows of tiles', (tiles, rows) => {
    const { texture, size } = newTexture();
    texture.reserve(tiles);
    expect(size()).toEqual({ width: ATLAS_SIZE, height: rows * TILE_H, tileUV: [TILE_W / ATLAS_SIZE, 1 / rows] });
  });

  it('never shrinks', () => {
    const { texture, size } = newTexture();
    texture.reserve(30);
    texture.reserve(5);
    expect(size().height).toBe(3 * TILE_H);
  });

  it('places a tile counted from the bottom, as the flipped upload needs', () => {
    const { texture, uploads } = newTexture();
    texture.reserve(25);
    texture.upload(0);
    texture.upload(12);
    expect(uploads).toEqual([
      { height: 3 * TILE_H, x: 0, y: 2 * TILE_H },
      { height: 3 * TILE_H, x: 2 * TILE_W, y: TILE_H },
    ]);
  });

  it('grows for a tile past its rows, releasing the old texture and asking for the held tiles again', () => {
    const { texture, uploads, reallocations } = newTexture();
    const first = texture.uniforms.uAtlas.value;
    let released = false;
    first.addEventListener('dispose', () => (released = true));
    // Growing an empty texture loses nothing.
    texture.reserve(10);
    texture.upload(3);
    expect(reallocations()).toBe(0);
    texture.upload(10);
    expect(reallocations()).toBe(1);
    expect(released).toBe(true);
    expect(texture.uniforms.uAtlas.value).not.toBe(first);
    expect(uploads.at(-1)).toEqual({ height: 2 * TILE_H, x: 0, y: 0 });
  });

  it('holds nothing after a lost context, so growing then asks for nothing', () => {
    const { texture, reallocations } = newTexture();
    texture.upload(0);
    texture.restore();
    texture.reserve(40);
    expect(reallocations()).toBe(0);
  });
});
