import { describe, expect, test } from 'vitest';
import {
  CLEAR_BONUS,
  COLS,
  gridFromRows,
  groupAt,
  groupScore,
  hasMoves,
  moveCursor,
  newRound,
  pop,
  ROWS,
  type BubbleState,
  type Grid,
} from './logic';

/** The grid as rows of colour digits, top first, padded with "." (the inverse of gridFromRows). */
function rowsOf(grid: Grid): string[] {
  const height = Math.max(0, ...grid.map((column) => column.length));
  const rows: string[] = [];
  for (let row = height - 1; row >= 0; row--) rows.push(grid.map((column) => column[row]?.colour ?? '.').join(''));
  return rows;
}

const stateOf = (rows: string[]): BubbleState => ({
  grid: gridFromRows(rows),
  score: 0,
  cursor: { col: 0, row: 0 },
  over: false,
  lastGroup: 0,
});

describe('groups', () => {
  const grid = gridFromRows([
    '1123', //
    '1023',
    '0003',
  ]);
  test.each([
    ['an L of 0s reaching round a corner', { col: 0, row: 0 }, 4],
    ['two 1s above each other and one beside', { col: 0, row: 2 }, 3],
    ['a column of 3s', { col: 3, row: 1 }, 3],
    ['a lone 2 next to a 2 above it', { col: 2, row: 2 }, 2],
    ['an empty cell', { col: 9, row: 0 }, 0],
  ])('%s', (_name, cell, size) => {
    expect(groupAt(grid, cell)).toHaveLength(size);
  });

  test('diagonal neighbours do not join a group', () => {
    expect(groupAt(gridFromRows(['10', '01']), { col: 0, row: 0 })).toHaveLength(1);
  });
});

describe('pop', () => {
  test('removes the group, drops the bubbles above and closes empty columns to the left', () => {
    const before = stateOf([
      '2.1', //
      '002',
      '003',
    ]);
    const after = pop(before, { col: 0, row: 0 });
    expect(rowsOf(after.grid)).toEqual([
      '.1', //
      '.2',
      '23',
    ]);
    expect(after.score).toBe(groupScore(4));
    expect(after.lastGroup).toBe(4);
    // Bubbles keep their identity while they move.
    expect(after.grid[0]![0]!.id).toBe(before.grid[0]![2]!.id);
  });

  test.each([
    ['a single bubble', ['12', '21']],
    ['an empty cell', ['11']],
  ])('popping %s changes nothing', (_name, rows) => {
    const before = stateOf(rows);
    expect(pop(before, rows[0] === '11' ? { col: 5, row: 0 } : { col: 0, row: 0 })).toBe(before);
  });

  test.each([
    [0, 0],
    [1, 0],
    [2, 2],
    [3, 6],
    [5, 20],
    [10, 90],
  ])('a group of %i scores %i', (size, points) => {
    expect(groupScore(size)).toBe(points);
  });

  test('clearing the board adds the bonus and ends the round', () => {
    const after = pop(stateOf(['11', '11']), { col: 1, row: 1 });
    expect(after.grid).toEqual([]);
    expect(after.score).toBe(groupScore(4) + CLEAR_BONUS);
    expect(after.over).toBe(true);
  });

  test('the round ends when no two touching bubbles share a colour', () => {
    const after = pop(stateOf(['1', '2', '2', '1']), { col: 0, row: 1 });
    expect(rowsOf(after.grid)).toEqual(['1', '1']);
    expect(after.over).toBe(false);
    const last = pop(stateOf(['12', '33', '21']), { col: 0, row: 1 });
    expect(rowsOf(last.grid)).toEqual(['12', '21']);
    expect(last.over).toBe(true);
    expect(pop(last, { col: 0, row: 0 })).toBe(last);
  });

  test.each([
    [['12', '21'], false],
    [['12', '11'], true],
    [['121', '212', '121', '211'], true],
    [[], false],
  ])('hasMoves(%j) is %s', (rows, moves) => {
    expect(hasMoves(gridFromRows(rows))).toBe(moves);
  });
});

describe('rounds and the cursor', () => {
  test('a new round fills the grid from the seed, the same way for the same seed', () => {
    const round = newRound(5);
    expect(round.grid).toHaveLength(COLS);
    expect(round.grid.every((column) => column.length === ROWS)).toBe(true);
    expect(rowsOf(round.grid)).toEqual(rowsOf(newRound(5).grid));
    expect(rowsOf(round.grid)).not.toEqual(rowsOf(newRound(6).grid));
  });

  test('the cursor stays on bubbles, also after the grid shrinks under it', () => {
    const state = stateOf(['3..', '112', '112']);
    expect(moveCursor(state, -1, 0).cursor).toEqual({ col: 0, row: 0 });
    expect(moveCursor(state, 5, 5).cursor).toEqual({ col: 2, row: 1 });
    expect(moveCursor(moveCursor(state, 2, 0), 0, 4).cursor).toEqual({ col: 2, row: 1 });
    const popped = pop(moveCursor(state, 2, 1), { col: 2, row: 1 });
    expect(popped.cursor).toEqual({ col: 1, row: 1 });
  });
});
