import { afterEach, describe, expect, test, vi } from 'vitest';
import { fitWorld, Stage } from './stage';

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

describe('Stage', () => {
  afterEach(() => vi.unstubAllGlobals());

  // A canvas that counts how often it is sized (each sizing clears it and allocates it anew) and
  // whose context accepts the calls a layer makes.
  class FakeCanvas {
    style = {};
    height = 150;
    sizings = 0;
    private size = 300;
    get width(): number {
      return this.size;
    }
    set width(value: number) {
      this.sizings += 1;
      this.size = value;
    }
    getContext() {
      return { scale() {}, drawImage() {} };
    }
  }

  test('an unchanged box keeps the canvas and its rasters; a new box makes them again', () => {
    const screen = { innerWidth: 1280, innerHeight: 800, devicePixelRatio: 1 };
    vi.stubGlobal('window', screen);
    vi.stubGlobal('document', { createElement: () => new FakeCanvas() });
    const canvas = new FakeCanvas();
    const stage = new Stage(canvas as unknown as HTMLCanvasElement, WORLD);
    const paint = vi.fn();
    const backdrop = () => stage.layer('backdrop', paint);

    stage.resize();
    backdrop();
    expect({ width: canvas.width, height: canvas.height, sizings: canvas.sizings }).toEqual({ width: 450, height: 800, sizings: 1 });
    stage.setTopInset(40); // the host's controls moved, the box did not
    stage.resize();
    backdrop();
    expect(stage.view.top).toBeGreaterThan(0);
    expect({ paints: paint.mock.calls.length, sizings: canvas.sizings }).toEqual({ paints: 1, sizings: 1 });

    Object.assign(screen, { innerWidth: 480, innerHeight: 640 });
    stage.resize();
    backdrop();
    expect({ width: canvas.width, height: canvas.height }).toEqual({ width: 360, height: 640 });
    expect({ paints: paint.mock.calls.length, sizings: canvas.sizings }).toEqual({ paints: 2, sizings: 2 });
  });
});
