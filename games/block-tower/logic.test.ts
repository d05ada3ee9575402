import { describe, expect, test } from 'vitest';
import {
  BASE_WIDTH,
  CLEARANCE,
  cutOverhang,
  height,
  newRound,
  PERFECT,
  slideRange,
  speedAt,
  SPEED,
  step,
  type TowerState,
} from './logic';

const below = { x: 100, width: 160 };

/** Slides the block until its left edge is within one step of `x`, then drops it. */
function dropAt(state: TowerState, x: number): ReturnType<typeof step> {
  const dt = 1 / 240;
  for (let i = 0; i < 100_000; i++) {
    if (Math.abs(state.moving.x - x) <= (speedAt(state.blocks.length) * dt) / 2 + 1e-9) break;
    state = step(state, { drop: false }, dt).state;
  }
  return step(state, { drop: true }, 0);
}

describe('cutOverhang', () => {
  test.each([
    ['hanging over the right edge', { x: 140, width: 160 }, { x: 140, width: 120 }, { x: 260, width: 40 }],
    ['hanging over the left edge', { x: 70, width: 160 }, { x: 100, width: 130 }, { x: 70, width: 30 }],
    ['within the snap distance', { x: 100 + PERFECT, width: 160 }, { x: 100, width: 160 }, null],
    ['just beyond the snap distance', { x: 100 + PERFECT + 1, width: 160 }, { x: 105, width: 155 }, { x: 260, width: 5 }],
    ['touching only the edge', { x: 260, width: 160 }, null, { x: 260, width: 160 }],
    ['missing the tower', { x: -200, width: 160 }, null, { x: -200, width: 160 }],
  ])('a block %s', (_name, moving, kept, cut) => {
    expect(cutOverhang(moving, below)).toEqual({ kept, cut });
  });
});

describe('step', () => {
  test('the block slides back and forth, turning once it has passed the block below', () => {
    let state = newRound();
    const { min, max } = slideRange(state.blocks[0]!, BASE_WIDTH);
    expect(max - min).toBe(2 * BASE_WIDTH + 2 * CLEARANCE);
    expect(state.moving).toEqual({ x: min, width: BASE_WIDTH });
    const xs: number[] = [];
    for (let i = 0; i < 600; i++) {
      state = step(state, { drop: false }, 1 / 60).state;
      xs.push(state.moving.x);
    }
    expect(Math.min(...xs)).toBeGreaterThanOrEqual(min);
    expect(Math.max(...xs)).toBeLessThanOrEqual(max);
    expect(Math.max(...xs)).toBeGreaterThan(max - 5);
    expect(xs.findLastIndex((x) => x < min + 5)).toBeGreaterThan(xs.findIndex((x) => x > max - 5));
  });

  test('an exact drop keeps the width and counts a perfect run; an off drop cuts the overhang', () => {
    const base = newRound().blocks[0]!;
    const first = dropAt(newRound(), base.x);
    expect(first.events).toEqual(['perfect']);
    expect(first.state.blocks[1]).toEqual(base);
    expect(first.state.perfectRun).toBe(1);
    expect(height(first.state)).toBe(1);

    const second = dropAt(first.state, base.x + 50);
    expect(second.events).toEqual(['place']);
    expect(second.state.blocks[2]!.width).toBeCloseTo(BASE_WIDTH - 50, 0);
    expect(second.state.lastCut).toMatchObject({ level: 2 });
    expect(second.state.lastCut!.width).toBeCloseTo(50, 0);
    expect(second.state.perfectRun).toBe(0);
    expect(second.state.moving.width).toBe(second.state.blocks[2]!.width);
    expect(height(second.state)).toBe(2);
  });

  test('a drop beside the tower ends the round and keeps the height', () => {
    const placed = dropAt(newRound(), newRound().blocks[0]!.x).state;
    const missed = dropAt(placed, slideRange(placed.blocks[1]!, placed.moving.width).max);
    expect(missed.events).toEqual(['miss']);
    expect(missed.state.over).toBe(true);
    expect(height(missed.state)).toBe(1);
    expect(step(missed.state, { drop: true }, 1).state).toBe(missed.state);
  });

  test.each([
    [1, SPEED.start + SPEED.perLevel],
    [10, SPEED.start + 10 * SPEED.perLevel],
    [500, SPEED.max],
  ])('at level %i the block slides at %i', (level, speed) => {
    expect(speedAt(level)).toBe(speed);
  });
});
