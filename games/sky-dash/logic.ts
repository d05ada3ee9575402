// Sky Dash rules: a flyer falls, a flap lifts it, columns scroll in from the right with a gap to
// pass through. Pure: the state is plain data and `step` returns a new one.
import { random } from '../sample-kit/rng';

/** The world is a fixed 360 x 640 portrait field; drawing scales it to fit. */
export const WORLD = { width: 360, height: 640 } as const;
export const GROUND = 580;
export const FLYER = { x: 110, radius: 15 } as const;
export const GRAVITY = 1500;
export const FLAP_SPEED = -440;
export const MAX_FALL = 640;
export const COLUMN = { width: 64, gap: 172, spacing: 220, speed: 150, margin: 70 } as const;

export type Phase = 'ready' | 'playing' | 'over';

export interface Column {
  /** Left edge. */
  x: number;
  /** Top of the gap. */
  gapTop: number;
  passed: boolean;
}

export interface SkyState {
  phase: Phase;
  y: number;
  vy: number;
  columns: Column[];
  score: number;
  /** Seconds since the round was created (drives idle bobbing and the scrolling ground). */
  time: number;
  seed: number;
}

export type SkyEvent = 'flap' | 'score' | 'hit';

export interface StepResult {
  state: SkyState;
  events: SkyEvent[];
}

export function newRound(seed: number): SkyState {
  return { phase: 'ready', y: GROUND / 2, vy: 0, columns: [], score: 0, time: 0, seed };
}

function spawnColumn(x: number, seed: number): [Column, number] {
  const [value, next] = random(seed);
  const span = GROUND - 2 * COLUMN.margin - COLUMN.gap;
  return [{ x, gapTop: Math.round(COLUMN.margin + value * span), passed: false }, next];
}

/** Whether a circle touches an axis-aligned rectangle. */
export function circleHitsRect(cx: number, cy: number, r: number, x: number, y: number, w: number, h: number): boolean {
  const nx = Math.max(x, Math.min(cx, x + w));
  const ny = Math.max(y, Math.min(cy, y + h));
  return (cx - nx) ** 2 + (cy - ny) ** 2 < r * r;
}

export function hitsColumn(y: number, column: Column): boolean {
  const { x, gapTop } = column;
  const r = FLYER.radius;
  return (
    circleHitsRect(FLYER.x, y, r, x, -1000, COLUMN.width, gapTop + 1000) ||
    circleHitsRect(FLYER.x, y, r, x, gapTop + COLUMN.gap, COLUMN.width, GROUND - gapTop - COLUMN.gap)
  );
}

/** After a crash the flyer drops to the ground; nothing else moves. */
function tumble(state: SkyState, dt: number): SkyState {
  const floor = GROUND - FLYER.radius;
  if (state.y >= floor) return state;
  const vy = Math.min(MAX_FALL, Math.max(0, state.vy) + GRAVITY * dt);
  return { ...state, vy, y: Math.min(floor, state.y + vy * dt), time: state.time + dt };
}

/** Advances the round by `dt` seconds; `flap` is a press since the last step. */
export function step(state: SkyState, input: { flap: boolean }, dt: number): StepResult {
  const events: SkyEvent[] = [];
  const time = state.time + dt;
  if (state.phase === 'over') return { state: tumble(state, dt), events };
  if (state.phase === 'ready') {
    if (!input.flap) return { state: { ...state, time }, events };
    state = { ...state, phase: 'playing' };
  }

  let { vy, seed, score } = state;
  if (input.flap) {
    vy = FLAP_SPEED;
    events.push('flap');
  }
  vy = Math.min(MAX_FALL, vy + GRAVITY * dt);
  // The ceiling stops the flyer without ending the round.
  let y = Math.max(FLYER.radius, state.y + vy * dt);
  if (y === FLYER.radius && vy < 0) vy = 0;

  const columns: Column[] = [];
  for (const column of state.columns) {
    const moved = { ...column, x: column.x - COLUMN.speed * dt };
    if (moved.x + COLUMN.width < 0) continue;
    if (!moved.passed && moved.x + COLUMN.width < FLYER.x - FLYER.radius) {
      moved.passed = true;
      score += 1;
      events.push('score');
    }
    columns.push(moved);
  }
  const last = columns.at(-1);
  if (!last || last.x <= WORLD.width + COLUMN.width - COLUMN.spacing) {
    const [column, next] = spawnColumn(last ? last.x + COLUMN.spacing : WORLD.width + COLUMN.width, seed);
    columns.push(column);
    seed = next;
  }

  const crashed = y + FLYER.radius >= GROUND || columns.some((column) => hitsColumn(y, column));
  if (crashed) {
    y = Math.min(y, GROUND - FLYER.radius);
    events.push('hit');
  }
  return { state: { phase: crashed ? 'over' : 'playing', y, vy, columns, score, time, seed }, events };
}
