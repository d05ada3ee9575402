// Where the grid sits in the 360 x 640 world, and the mapping between cells and world points.
import type { Cell } from './logic';

export const WORLD = { width: 360, height: 640 } as const;
export const CELL = 42;
export const GRID_LEFT = 12;
export const GRID_BOTTOM = 600;

export const cellCentre = ({ col, row }: Cell) => ({
  x: GRID_LEFT + (col + 0.5) * CELL,
  y: GRID_BOTTOM - (row + 0.5) * CELL,
});

export const cellAt = (x: number, y: number): Cell => ({
  col: Math.floor((x - GRID_LEFT) / CELL),
  row: Math.floor((GRID_BOTTOM - y) / CELL),
});
