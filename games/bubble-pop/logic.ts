// Bubble Pop rules: a grid of coloured bubbles; popping a group of two or more touching bubbles of
// one colour scores by its size, the bubbles above drop down and empty columns close up to the left.
// The round ends when no group is left. Pure: every function returns new data.
import { randomInt } from '../sample-kit/rng';

export const COLS = 8;
export const ROWS = 10;
export const COLOURS = 4;
export const CLEAR_BONUS = 250;

export interface Bubble {
  /** Stable across moves, so drawing can slide a bubble from where it was. */
  id: number;
  colour: number;
}

/** Columns left to right, each bottom to top; a column holds only its bubbles (no holes). */
export type Grid = Bubble[][];

export interface Cell {
  col: number;
  row: number;
}

export interface BubbleState {
  grid: Grid;
  score: number;
  /** Keyboard cursor, in the same coordinates (row 0 is the bottom). */
  cursor: Cell;
  over: boolean;
  /** Size of the last popped group (0 before the first). */
  lastGroup: number;
}

export function newRound(seed: number): BubbleState {
  const grid: Grid = [];
  let id = 0;
  for (let col = 0; col < COLS; col++) {
    const column: Bubble[] = [];
    for (let row = 0; row < ROWS; row++) {
      const [colour, next] = randomInt(seed, COLOURS);
      seed = next;
      column.push({ id: id++, colour });
    }
    grid.push(column);
  }
  return settle({ grid, score: 0, cursor: { col: 0, row: 0 }, over: false, lastGroup: 0 });
}

/** Builds a grid from rows of colour digits, top row first ("." is empty); for tests and puzzles. */
export function gridFromRows(rows: string[]): Grid {
  const width = Math.max(...rows.map((row) => row.length));
  const grid: Grid = Array.from({ length: width }, () => []);
  let id = 0;
  for (let r = rows.length - 1; r >= 0; r--) {
    [...rows[r]!].forEach((ch, col) => {
      if (ch !== '.') grid[col]!.push({ id: id++, colour: Number(ch) });
    });
  }
  return grid.filter((column) => column.length > 0);
}

export const bubbleAt = (grid: Grid, { col, row }: Cell): Bubble | undefined => grid[col]?.[row];

/** The cells of the same-coloured group that holds `cell` (4-neighbourhood); empty for an empty cell. */
export function groupAt(grid: Grid, cell: Cell): Cell[] {
  const start = bubbleAt(grid, cell);
  if (!start) return [];
  const seen = new Set<string>();
  const group: Cell[] = [];
  const todo: Cell[] = [cell];
  while (todo.length > 0) {
    const current = todo.pop()!;
    const key = `${current.col},${current.row}`;
    if (seen.has(key) || bubbleAt(grid, current)?.colour !== start.colour) continue;
    seen.add(key);
    group.push(current);
    const { col, row } = current;
    todo.push({ col: col + 1, row }, { col: col - 1, row }, { col, row: row + 1 }, { col, row: row - 1 });
  }
  return group;
}

/** Points for popping a group of `size` bubbles: grows faster than the size, so big groups pay. */
export const groupScore = (size: number): number => (size < 2 ? 0 : size * (size - 1));

export function hasMoves(grid: Grid): boolean {
  return grid.some((column, col) =>
    column.some(
      (bubble, row) => column[row + 1]?.colour === bubble.colour || grid[col + 1]?.[row]?.colour === bubble.colour,
    ),
  );
}

/** Keeps the cursor on a bubble after the grid shrank, and marks the end. */
function settle(state: BubbleState): BubbleState {
  const { grid } = state;
  const col = Math.max(0, Math.min(state.cursor.col, grid.length - 1));
  const row = Math.max(0, Math.min(state.cursor.row, (grid[col]?.length ?? 1) - 1));
  return { ...state, cursor: { col, row }, over: !hasMoves(grid) };
}

/** Pops the group at `cell` when it has two or more bubbles; otherwise the state is unchanged. */
export function pop(state: BubbleState, cell: Cell): BubbleState {
  if (state.over) return state;
  const group = groupAt(state.grid, cell);
  if (group.length < 2) return state;
  const gone = new Set(group.map(({ col, row }) => state.grid[col]![row]!.id));
  const grid = state.grid
    .map((column) => column.filter((bubble) => !gone.has(bubble.id)))
    .filter((column) => column.length > 0);
  const score = state.score + groupScore(group.length) + (grid.length === 0 ? CLEAR_BONUS : 0);
  return settle({ ...state, grid, score, cursor: cell, lastGroup: group.length });
}

/** Moves the keyboard cursor by whole cells, clamped to the bubbles that exist. */
export function moveCursor(state: BubbleState, dcol: number, drow: number): BubbleState {
  const col = Math.max(0, Math.min(state.cursor.col + dcol, state.grid.length - 1));
  const height = state.grid[col]?.length ?? 1;
  const row = Math.max(0, Math.min(state.cursor.row + drow, height - 1));
  return { ...state, cursor: { col, row } };
}
