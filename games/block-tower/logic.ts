// Block Tower rules: a block slides back and forth above the tower; dropping it keeps only the part
// that rests on the block below, the overhang is cut off. Missing the tower ends the round.
// Pure: the state is plain data and `step` returns a new one.

export const WORLD = { width: 360, height: 640 } as const;
export const BLOCK_HEIGHT = 28;
export const BASE_WIDTH = 200;
/** A drop this close to the block below counts as exact: it snaps and keeps the full width. */
export const PERFECT = 4;
/** How far past the block below the slider travels before it turns. */
export const CLEARANCE = 20;
export const SPEED = { start: 150, perLevel: 9, max: 380 } as const;

export interface Block {
  x: number;
  width: number;
}

/** A piece cut off by the last drop, for drawing it falling away. */
export interface Cut extends Block {
  level: number;
}

export interface TowerState {
  /** Placed blocks bottom up; the first is the base, which does not count. */
  blocks: Block[];
  /** The sliding block, one level above the top. */
  moving: Block;
  direction: 1 | -1;
  over: boolean;
  perfectRun: number;
  lastCut: Cut | null;
}

export type TowerEvent = 'place' | 'perfect' | 'miss';

export interface StepResult {
  state: TowerState;
  events: TowerEvent[];
}

export const height = (state: TowerState): number => state.blocks.length - 1;
export const speedAt = (level: number): number => Math.min(SPEED.max, SPEED.start + SPEED.perLevel * level);

/** The sliding range: far enough past both sides of the block below that a drop can miss it. */
export function slideRange(below: Block, width: number): { min: number; max: number } {
  return { min: below.x - width - CLEARANCE, max: below.x + below.width + CLEARANCE };
}

function nextMoving(blocks: Block[], width: number): Pick<TowerState, 'moving' | 'direction'> {
  // Blocks enter from alternate sides.
  const fromLeft = blocks.length % 2 === 1;
  const { min, max } = slideRange(blocks.at(-1)!, width);
  return { moving: { x: fromLeft ? min : max, width }, direction: fromLeft ? 1 : -1 };
}

export function newRound(): TowerState {
  const blocks = [{ x: (WORLD.width - BASE_WIDTH) / 2, width: BASE_WIDTH }];
  return { blocks, ...nextMoving(blocks, BASE_WIDTH), over: false, perfectRun: 0, lastCut: null };
}

/** Where the moving block rests on `below`: the kept part and the cut-off part (either may be absent). */
export function cutOverhang(moving: Block, below: Block): { kept: Block | null; cut: Block | null } {
  if (Math.abs(moving.x - below.x) <= PERFECT) return { kept: { x: below.x, width: moving.width }, cut: null };
  const left = Math.max(moving.x, below.x);
  const right = Math.min(moving.x + moving.width, below.x + below.width);
  if (right <= left) return { kept: null, cut: moving };
  const kept = { x: left, width: right - left };
  const cut =
    moving.x < below.x
      ? { x: moving.x, width: below.x - moving.x }
      : { x: right, width: moving.x + moving.width - right };
  return { kept, cut };
}

function slide(state: TowerState, dt: number): TowerState {
  const level = state.blocks.length;
  const { width } = state.moving;
  let x = state.moving.x + state.direction * speedAt(level) * dt;
  let direction = state.direction;
  const { min, max } = slideRange(state.blocks.at(-1)!, width);
  if (x < min) [x, direction] = [2 * min - x, 1];
  if (x > max) [x, direction] = [2 * max - x, -1];
  return { ...state, moving: { x, width }, direction };
}

function drop(state: TowerState): StepResult {
  const below = state.blocks.at(-1)!;
  const level = state.blocks.length;
  const { kept, cut } = cutOverhang(state.moving, below);
  const lastCut = cut ? { ...cut, level } : null;
  if (!kept) return { state: { ...state, over: true, lastCut }, events: ['miss'] };
  const perfect = cut === null;
  const blocks = [...state.blocks, kept];
  return {
    state: {
      blocks,
      ...nextMoving(blocks, kept.width),
      over: false,
      perfectRun: perfect ? state.perfectRun + 1 : 0,
      lastCut,
    },
    events: [perfect ? 'perfect' : 'place'],
  };
}

/** Advances the round by `dt` seconds; `drop` is a press since the last step. */
export function step(state: TowerState, input: { drop: boolean }, dt: number): StepResult {
  if (state.over) return { state, events: [] };
  return input.drop ? drop(state) : { state: slide(state, dt), events: [] };
}
