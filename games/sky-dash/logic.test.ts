import { describe, expect, test } from 'vitest';
import {
  circleHitsRect,
  COLUMN,
  FLAP_SPEED,
  FLYER,
  GROUND,
  hitsColumn,
  newRound,
  step,
  type SkyState,
} from './logic';

const DT = 1 / 120;
const playing = (patch: Partial<SkyState>): SkyState => ({ ...newRound(1), phase: 'playing', ...patch });

/** Plays `seconds` with an autopilot that flaps whenever the flyer sinks below the next gap's middle. */
function fly(state: SkyState, seconds: number) {
  const events: string[] = [];
  for (let t = 0; t < seconds && state.phase !== 'over'; t += DT) {
    const next = state.columns.find((column) => column.x + COLUMN.width > FLYER.x - FLYER.radius);
    const target = next ? next.gapTop + COLUMN.gap / 2 + 20 : 300;
    const result = step(state, { flap: state.y > target && state.vy > 0 }, DT);
    state = result.state;
    events.push(...result.events);
  }
  return { state, events };
}

/** Steps without flapping until the flyer rests on the ground. */
function fall(state: SkyState) {
  const events: string[] = [];
  while (state.y + FLYER.radius < GROUND) {
    const result = step(state, { flap: false }, DT);
    state = result.state;
    events.push(...result.events);
  }
  return { state, events };
}

describe('collisions', () => {
  test.each([
    ['centre inside', 5, 5, 1, true],
    ['touching an edge from outside', -0.5, 5, 1, true],
    ['just clear of an edge', -1.01, 5, 1, false],
    ['near a corner but outside its radius', -0.8, -0.8, 1, false],
    ['inside a corner radius', -0.6, -0.6, 1, true],
  ])('circle against a 10x10 box: %s', (_name, cx, cy, r, hit) => {
    expect(circleHitsRect(cx, cy, r, 0, 0, 10, 10)).toBe(hit);
  });

  const column = { x: FLYER.x - COLUMN.width / 2, gapTop: 200, passed: false };
  test.each([
    ['in the middle of the gap', 200 + COLUMN.gap / 2, false],
    ['grazing the upper column', 200 + FLYER.radius - 1, true],
    ['grazing the lower column', 200 + COLUMN.gap - FLYER.radius + 1, true],
    ['just inside the gap at the top', 200 + FLYER.radius + 1, false],
  ])('a flyer %s', (_name, y, hit) => {
    expect(hitsColumn(y, column)).toBe(hit);
  });
});

describe('step', () => {
  test('waits for the first flap, then lifts the flyer', () => {
    const idle = step(newRound(7), { flap: false }, 0.5).state;
    expect(idle.phase).toBe('ready');
    expect(idle.y).toBe(newRound(7).y);
    const { state, events } = step(idle, { flap: true }, DT);
    expect(state.phase).toBe('playing');
    expect(events).toEqual(['flap']);
    expect(state.vy).toBeLessThan(0);
    expect(state.y).toBeLessThan(idle.y);
  });

  test('a flyer left alone falls to the ground and the round ends with a hit', () => {
    const { state, events } = fall(playing({ y: 300 }));
    expect(state.phase).toBe('over');
    expect(state.y + FLYER.radius).toBeCloseTo(GROUND, 5);
    expect(events.at(-1)).toBe('hit');
    expect(step(state, { flap: true }, DT).state).toBe(state);
  });

  test('after hitting a column the flyer drops to the ground and scores nothing more', () => {
    const column = { x: FLYER.x - 10, gapTop: 300, passed: false };
    const { state, events } = step(playing({ y: 200, vy: 0, columns: [column] }), { flap: false }, DT);
    expect(events).toContain('hit');
    expect(state.phase).toBe('over');
    const landed = fall(state).state;
    expect(landed.y + FLYER.radius).toBeCloseTo(GROUND, 5);
    expect(landed.columns).toEqual(state.columns);
    expect(landed.score).toBe(state.score);
  });

  test('the ceiling stops the flyer without ending the round', () => {
    const { state } = step(playing({ y: FLYER.radius + 1, vy: FLAP_SPEED }), { flap: true }, 0.05);
    expect(state.y).toBe(FLYER.radius);
    expect(state.vy).toBeGreaterThanOrEqual(0);
    expect(state.phase).toBe('playing');
  });

  test('each column passed scores one point, once', () => {
    const { state, events } = fly(playing({ y: 300, seed: 42 }), 8);
    expect(state.phase).toBe('playing');
    const scored = events.filter((event) => event === 'score').length;
    expect(scored).toBeGreaterThanOrEqual(4);
    expect(state.score).toBe(scored);
  });

  test('the same seed gives the same columns', () => {
    const a = fly(playing({ y: 300, seed: 9 }), 3).state.columns.map((column) => column.gapTop);
    const b = fly(playing({ y: 300, seed: 9 }), 3).state.columns.map((column) => column.gapTop);
    const c = fly(playing({ y: 300, seed: 10 }), 3).state.columns.map((column) => column.gapTop);
    expect(a).toEqual(b);
    expect(a).not.toEqual(c);
  });
});
