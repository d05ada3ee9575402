// Pan motion on a fake clock: one unit is 74 px, as on a mid-sized screen.
import { describe, expect, it } from 'vitest';
import { axialToPlane, planeToAxial } from '../../src/view3d/hex';
import { keyStep, PanMotion } from '../../src/view3d/motion';

const PX = 74;

function setUp(reducedMotion = false) {
  let time = 1000;
  const moves: boolean[] = [];
  let renders = 0;
  const motion = new PanMotion(
    { reducedMotion, pxPerUnit: () => PX, afterMove: (settled) => moves.push(settled), requestRender: () => renders++ },
    { now: () => time },
  );
  return {
    motion,
    moves,
    renders: () => renders,
    advance(ms: number) {
      time += ms;
    },
    /** Runs frames of 16 ms until the motion stops (bounded). */
    settle() {
      for (let i = 0; i < 2000; i++) {
        time += 16;
        if (!motion.step(0.016) && motion.still) return i;
      }
      throw new Error('never came to rest');
    },
  };
}

describe('press and drag', () => {
  it.each([
    [6, 0, 'tap'],
    [0, 6.9, 'tap'],
    [7, 0, 'drag'],
    [5, 5, 'drag'],
  ])('a press moved (%f, %f) px and released quickly is a %s', (dx, dy, kind) => {
    const t = setUp();
    t.motion.press(1, 100, 100);
    t.advance(50);
    t.motion.move(1, 100 + dx, 100 + dy);
    t.advance(50);
    const tap = t.motion.release(1, 100 + dx, 100 + dy);
    expect(tap ? 'tap' : 'drag').toBe(kind);
  });

  it('is no tap when held 500 ms or longer, and snaps back to its cell', () => {
    const t = setUp();
    t.motion.pan = { x: 0.2, y: 0.1 };
    t.motion.press(1, 0, 0);
    t.advance(500);
    expect(t.motion.release(1, 0, 0)).toBeNull();
    expect(t.motion.target).toEqual(axialToPlane(0, 0));
  });

  it('counts the first drag sample from the press point, so the threshold loses nothing', () => {
    const t = setUp();
    t.motion.press(1, 100, 100);
    t.motion.move(1, 103, 100);
    expect(t.motion.pan).toEqual({ x: 0, y: 0 });
    t.advance(10);
    t.motion.move(1, 100 + PX, 100 - PX);
    expect(t.motion.pan.x).toBeCloseTo(-1, 9);
    expect(t.motion.pan.y).toBeCloseTo(-1, 9);
  });

  it('smooths the velocity 0.6 old + 0.4 sample, with at least 1 ms per sample', () => {
    const t = setUp();
    t.motion.press(1, 0, 0);
    t.advance(100);
    t.motion.move(1, -PX, 0); // one unit in 0.1 s: sample 10 u/s
    expect(t.motion.vel.x).toBeCloseTo(4, 9);
    t.advance(50);
    t.motion.move(1, -2 * PX, 0); // sample 20 u/s
    expect(t.motion.vel.x).toBeCloseTo(0.6 * 4 + 0.4 * 20, 9);
    t.motion.move(1, -2 * PX - 7.4, 0); // no time passed: counted as 1 ms
    expect(t.motion.vel.x).toBeCloseTo(0.6 * 10.4 + 0.4 * 100, 9);
  });

  it('drops the fling when the pointer rested over 90 ms before letting go', () => {
    for (const [rest, coasts] of [[90, true], [91, false]] as const) {
      const t = setUp();
      t.motion.press(1, 0, 0);
      t.advance(20);
      t.motion.move(1, -PX, 0);
      t.advance(rest);
      t.motion.release(1, -PX, 0);
      expect(t.motion.coasting).toBe(coasts);
      expect(t.motion.target === null).toBe(coasts);
    }
  });

  it('snaps instead of coasting below 2.5 units per second', () => {
    const t = setUp();
    t.motion.press(1, 0, 0);
    t.advance(500);
    t.motion.move(1, -PX, 0); // 2 u/s sample, 0.8 smoothed
    t.motion.release(1, -PX, 0);
    expect(t.motion.coasting).toBe(false);
    expect(t.motion.target).toEqual(axialToPlane(1, 0));
  });

  it('ignores a second pointer while one presses', () => {
    const t = setUp();
    t.motion.press(1, 0, 0);
    expect(t.motion.press(2, 50, 50)).toBe(false);
    t.motion.move(2, 300, 300);
    expect(t.motion.release(2, 300, 300)).toBeNull();
    expect(t.motion.dragging?.id).toBe(1);
    expect(t.motion.pan).toEqual({ x: 0, y: 0 });
  });

  it('treats a move with no button down as a lost release: the press ends and the plane settles', () => {
    const t = setUp();
    t.motion.press(1, 0, 0);
    t.advance(20);
    t.motion.move(1, -30, 0);
    t.motion.move(1, -40, 0, 0);
    expect(t.motion.dragging).toBeNull();
    t.settle();
    const cell = planeToAxial(t.motion.pan.x, t.motion.pan.y);
    expect(t.motion.pan).toEqual(axialToPlane(cell.q, cell.r));
    expect(t.moves.at(-1)).toBe(true);
    // And the next press works.
    expect(t.motion.press(2, 0, 0)).toBe(true);
  });

  it('keeps the velocity through a cancel, so a fast drag still coasts', () => {
    const t = setUp();
    t.motion.press(1, 0, 0);
    t.advance(20);
    t.motion.move(1, -PX, 0);
    t.motion.cancel(1);
    expect(t.motion.dragging).toBeNull();
    expect(t.motion.coasting).toBe(true);
  });
});

describe('coasting and easing', () => {
  it('coasts, decays by e^(−3.6 dt), aims a quarter second ahead below 1.6 u/s and lands on a centre', () => {
    const t = setUp();
    t.motion.vel = { x: 10, y: 0 };
    expect(t.motion.step(0.05)).toBe(true);
    expect(t.motion.pan.x).toBeCloseTo(0.5, 9);
    expect(t.motion.vel.x).toBeCloseTo(10 * Math.exp(-0.18), 9);
    let aimed = null;
    let before = { x: 0, y: 0 };
    let speed = 0;
    for (let i = 0; i < 200 && !aimed; i++) {
      before = { ...t.motion.pan };
      speed = t.motion.vel.x;
      t.motion.step(0.05);
      aimed = t.motion.target;
    }
    const slowed = speed * Math.exp(-0.18);
    expect(slowed).toBeLessThan(1.6);
    const ahead = before.x + speed * 0.05 + 0.25 * slowed;
    const cell = planeToAxial(ahead, 0);
    expect(aimed).toEqual(axialToPlane(cell.q, cell.r));
    expect(t.motion.vel).toEqual({ x: 0, y: 0 });
    t.settle();
    expect(t.moves.at(-1)).toBe(true);
    expect(t.motion.pan).toEqual(aimed);
  });

  it('eases 1 − e^(−15 dt) of the way per frame and arrives exactly', () => {
    const t = setUp();
    t.motion.goTo({ x: 2, y: 0 }, false);
    t.motion.step(0.05);
    expect(t.motion.pan.x).toBeCloseTo(2 * (1 - Math.exp(-0.75)), 9);
    expect(t.moves).toEqual([false]);
    t.settle();
    expect(t.motion.pan).toEqual({ x: 2, y: 0 });
    expect(t.motion.target).toBeNull();
    expect(t.moves.filter(Boolean)).toHaveLength(1);
  });

  it('jumps at once when asked, or with reduced motion', () => {
    for (const [reduced, immediate] of [[false, true], [true, false]]) {
      const t = setUp(reduced);
      t.motion.goTo({ x: 3, y: 1.5 }, immediate);
      expect(t.motion.pan).toEqual({ x: 3, y: 1.5 });
      expect(t.moves).toEqual([true]);
    }
  });

  it('lands a reduced-motion release on the nearest cell at once', () => {
    const t = setUp(true);
    t.motion.press(1, 0, 0);
    t.advance(10);
    t.motion.move(1, -100, 0);
    t.motion.release(1, -100, 0);
    expect(t.motion.coasting).toBe(false);
    expect(t.motion.pan).toEqual(axialToPlane(1, 0));
    expect(t.moves.at(-1)).toBe(true);
  });

  it('stays still with nothing to do', () => {
    const t = setUp();
    expect(t.motion.step(0.016)).toBe(false);
    expect(t.moves).toEqual([]);
  });
});

describe('wheel', () => {
  it.each([
    // deltaX, deltaY, mode, shift: pan
    [0, 74, 0, false, { x: 0, y: -1 }],
    [74, 0, 0, false, { x: 1, y: 0 }],
    [0, 3, 1, false, { x: 0, y: (-3 * 16) / PX }],
    [0, 74, 0, true, { x: 1, y: 0 }],
    [10, 64, 0, true, { x: 1, y: 0 }],
  ])('(%f, %f) in mode %i, shift %s, pans to %j and aims at its cell', (dx, dy, mode, shift, pan) => {
    const t = setUp(true);
    t.motion.vel = { x: 5, y: 5 };
    t.motion.wheel(dx, dy, mode, shift);
    expect(t.motion.pan.x).toBeCloseTo(pan.x, 9);
    expect(t.motion.pan.y).toBeCloseTo(pan.y, 9);
    expect(t.motion.vel).toEqual({ x: 0, y: 0 });
    const cell = planeToAxial(pan.x, pan.y);
    expect(t.motion.target).toEqual(axialToPlane(cell.q, cell.r));
    // Even with reduced motion the wheel eases into its cell.
    expect(t.moves).toEqual([false]);
  });
});

describe('keys', () => {
  it.each([
    ['ArrowRight', 0, { q: 1, r: 0 }],
    ['ArrowRight', 1, { q: 1, r: 0 }],
    ['ArrowLeft', -3, { q: -1, r: 0 }],
    ['ArrowUp', 0, { q: 0, r: -1 }],
    ['ArrowUp', -1, { q: 1, r: -1 }],
    ['ArrowUp', 3, { q: 1, r: -1 }],
    ['ArrowDown', 2, { q: -1, r: 1 }],
    ['ArrowDown', -1, { q: 0, r: 1 }],
    ['Enter', 0, null],
    ['a', 1, null],
  ])('%s on row %i steps %j', (key, row, step) => {
    expect(keyStep(key, row)).toEqual(step);
  });

  it('keeps repeated Up presses in one column: (0,0) → (0,−1) → (1,−2)', () => {
    let cell = { q: 0, r: 0 };
    const path = [];
    for (let i = 0; i < 2; i++) {
      const step = keyStep('ArrowUp', cell.r)!;
      cell = { q: cell.q + step.q, r: cell.r + step.r };
      path.push(cell);
    }
    expect(path).toEqual([{ q: 0, r: -1 }, { q: 1, r: -2 }]);
    expect(Math.abs(axialToPlane(1, -2).x - axialToPlane(0, 0).x)).toBeLessThan(1e-9);
  });
});
