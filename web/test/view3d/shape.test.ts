// The view's pure geometry: the bend and its inverse, sizing, the cell shape, theme colours.
import { describe, expect, it } from 'vitest';
import { bend, unbend } from '../../src/view3d/bend';
import { cellShape } from '../../src/view3d/geometry';
import { cameraPosition, initialPixelRatio, sizeFor } from '../../src/view3d/sizing';
import { parseHexColour } from '../../src/view3d/theme';

describe('bend', () => {
  it('keeps the origin at the top of the sphere and lifts along the normal', () => {
    expect(bend(0, 0)).toEqual({ x: 0, y: 0, z: 0 });
    expect(bend(0, 0, 0.7, 15)).toEqual({ x: 0, y: 0, z: 0.7 });
  });

  it('puts every point on the sphere at its plane distance along the great circle', () => {
    const R = 9;
    for (const [x, y] of [[1, 0], [-3, 4], [0, -7], [5, 5]]) {
      const p = bend(x, y, 0, R);
      expect(Math.hypot(p.x, p.y, p.z + R)).toBeCloseTo(R, 9);
      const angle = Math.acos((p.z + R) / R);
      expect(angle * R).toBeCloseTo(Math.hypot(x, y), 9);
    }
  });

  it('is undone by unbend (the pick), lift aside', () => {
    for (const R of [7, 15.4, 24]) {
      for (const [x, y] of [[0.3, -0.2], [-2.5, 1], [4, 3.5], [0, 0]]) {
        const back = unbend(bend(x, y, 0, R), R);
        expect(back.x).toBeCloseTo(x, 9);
        expect(back.y).toBeCloseTo(y, 9);
      }
    }
  });

  it('defaults to radius 7 and no lift', () => {
    expect(bend(3, 1)).toEqual(bend(3, 1, 0, 7));
  });
});

describe('sizing', () => {
  it.each([
    [480, 640],
    [1280, 800],
    [1920, 1080],
    [2560, 1600],
  ])('places the camera for %i × %i', (w, h) => {
    const s = sizeFor(w, h);
    const tan20 = Math.tan(Math.PI / 9);
    expect(s.dist).toBeCloseTo(Math.min(22, Math.max(11, h / (148 * tan20))), 9);
    expect(s.pxPerUnit).toBeCloseTo(h / (2 * s.dist * tan20), 9);
  });

  it('zooms out on short screens, keeps 74 px per unit in the middle and zooms in on tall ones', () => {
    expect(sizeFor(480, 400).dist).toBe(11);
    expect(sizeFor(480, 400).pxPerUnit).toBeLessThan(74);
    expect(sizeFor(1280, 800).pxPerUnit).toBeCloseTo(74, 9);
    expect(sizeFor(1280, 1100).pxPerUnit).toBeCloseTo(74, 9);
    expect(sizeFor(2560, 1600).dist).toBe(22);
    expect(sizeFor(2560, 1600).pxPerUnit).toBeGreaterThan(74);
  });

  it.each([
    // width, height, sphere radius, rings
    [480, 640, 15.4, 6],
    [1280, 800, 20.76, 8],
    [1920, 1080, 24, 9],
    [320, 1200, 15.4, 8],
    [3000, 300, 24, 9],
  ])('%i × %i gets sphere radius %f and %i rings', (w, h, sphereR, radius) => {
    const s = sizeFor(w, h);
    expect(s.sphereR).toBeCloseTo(sphereR, 1);
    expect(s.radius).toBe(radius);
  });

  it('treats an empty host as one pixel square', () => {
    const s = sizeFor(0, 0);
    expect([s.width, s.height]).toEqual([1, 1]);
    expect(s.radius).toBe(6);
    expect(s.sphereR).toBe(15.4);
  });

  it('tilts the camera 0.28 rad below the vertical at the given distance', () => {
    const [x, y, z] = cameraPosition(15.7);
    expect(x).toBe(0);
    expect(Math.hypot(y, z)).toBeCloseTo(15.7, 9);
    expect(Math.atan2(-y, z)).toBeCloseTo(0.28, 9);
  });

  it.each([
    [undefined, 1],
    [0, 1],
    [1.5, 1.5],
    [3, 2],
  ])('caps a device pixel ratio of %s at %f', (dpr, ratio) => {
    expect(initialPixelRatio(dpr)).toBe(ratio);
  });
});

describe('cell shape', () => {
  it('stacks shadow, rim and face fans: 21 vertices, 18 triangles, the face inset', () => {
    const { positions, indices } = cellShape();
    expect(positions.length / 3).toBe(21);
    expect(indices.length / 3).toBe(18);
    const radiusOf = (v: number) => Math.hypot(positions[3 * v], positions[3 * v + 1]);
    expect([radiusOf(1), radiusOf(8), radiusOf(15)].map((r) => +r.toFixed(5))).toEqual([1, 1, 0.93]);
    expect([positions[2], positions[23], positions[44]]).toEqual([0, 1, 2]);
    // Pointy top: the first corner is straight up.
    expect(positions[3]).toBeCloseTo(0, 9);
    expect(positions[4]).toBeCloseTo(1, 9);
  });
});

describe('theme colours', () => {
  it.each([
    ['#2a3550', [42 / 255, 53 / 255, 80 / 255]],
    ['  D3D9E5 ', [211 / 255, 217 / 255, 229 / 255]],
    ['#abc', null],
    ['rebeccapurple', null],
    ['rgb(1,2,3)', null],
    ['', null],
  ])('reads %j as %j', (value, colour) => {
    expect(parseHexColour(value)).toEqual(colour);
  });
});
