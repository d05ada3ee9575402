import { describe, expect, test } from 'vitest';
import { fitWorld } from './stage';

const WORLD = { width: 360, height: 640 };

describe('fitWorld', () => {
  test.each([
    ['an exact fit', 360, 640, 1, 0, 0],
    ['a wide window: bars at the sides', 1280, 800, 1.25, 415, 0],
    ['a tall narrow window: bars above and below', 360, 800, 1, 0, 80],
    ['a small landscape frame', 640, 400, 0.625, 207.5, 0],
  ])('%s', (_name, width, height, scale, x, y) => {
    expect(fitWorld(WORLD, width, height, 2)).toMatchObject({ scale, x, y, width, height, dpr: 2, top: 0 });
  });

  test.each([
    ['reaching into the world', 360, 640, 48, 48],
    ['partly covered by the bar above', 360, 800, 120, 40],
    ['within the bar above', 360, 800, 60, 0],
    ['scaled with the world', 720, 1280, 48, 24],
  ])('a top inset %s keeps that much of the world free', (_name, width, height, inset, top) => {
    expect(fitWorld(WORLD, width, height, 1, inset).top).toBeCloseTo(top);
  });
});
