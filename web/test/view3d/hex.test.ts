import { describe, expect, it } from 'vitest';
import {
  axialRound,
  axialToPlane,
  axialToSlot,
  backToFront,
  DIRECTIONS,
  hexDistance,
  hexRange,
  planeToAxial,
  ringCell,
  ringStart,
  SlotCache,
  slotToAxial,
} from '../../src/view3d/hex';

// The search the closed form must match: walk ring n until the cell turns up.
function searchSlot(q: number, r: number): number {
  const n = hexDistance(q, r);
  if (n === 0) return 0;
  for (let i = 0; i < 6 * n; i++) {
    const cell = ringCell(n, i);
    if (cell.q === q && cell.r === r) return ringStart(n) + i;
  }
  throw new Error('not on its ring');
}

describe('slots', () => {
  const firstSlots: [number, number, number][] = [
    [0, 0, 0], [1, -1, 1], [2, 0, 1], [3, 1, 0], [4, 1, -1], [5, 0, -1], [6, -1, 0], [7, -2, 2], [8, -1, 2], [9, 0, 2],
    [10, 1, 1], [11, 2, 0], [12, 2, -1], [13, 2, -2], [14, 1, -2], [15, 0, -2], [16, -1, -1], [17, -2, 0], [18, -2, 1], [19, -3, 3],
  ];
  it.each(firstSlots)('slot %i is (%i, %i) and back', (slot, q, r) => {
    expect(slotToAxial(slot)).toEqual({ q, r });
    expect(axialToSlot(q, r)).toBe(slot);
  });

  it('puts slot 0 and negative slots at the centre', () => {
    expect(slotToAxial(0)).toEqual({ q: 0, r: 0 });
    expect(slotToAxial(-5)).toEqual({ q: 0, r: 0 });
  });

  it('starts rings at 1, 7, 19, 37', () => {
    expect([0, 1, 2, 3, 4].map(ringStart)).toEqual([0, 1, 7, 19, 37]);
  });

  it('agrees with the ring search over 60 rings and inverts slotToAxial', () => {
    for (let slot = 0; slot < ringStart(61); slot++) {
      const { q, r } = slotToAxial(slot);
      expect(axialToSlot(q, r)).toBe(searchSlot(q, r));
      expect(axialToSlot(q, r)).toBe(slot);
    }
  });

  it('stays exact thousands of rings out', () => {
    for (const [q, r] of [[5000, -2500], [-7000, 7000], [123, 4567], [-9999, 1]]) {
      const slot = axialToSlot(q, r);
      expect(slotToAxial(slot)).toEqual({ q, r });
      expect(slot).toBe(searchSlot(q, r));
    }
  });

  it('has no slot for a cell between cells', () => {
    expect(() => axialToSlot(0.5, 0.5)).toThrow('no slot for 0.5,0.5');
  });
});

describe('plane and axial', () => {
  it('maps rows downwards with odd rows shifted half a cell', () => {
    expect(axialToPlane(1, 0)).toEqual({ x: Math.sqrt(3), y: -0 });
    const below = axialToPlane(0, 1);
    expect(below.x).toBeCloseTo(Math.sqrt(3) / 2);
    expect(below.y).toBe(-1.5);
  });

  it('finds every cell of a wide range from its centre and from near its corners', () => {
    for (const { q, r } of hexRange(3, -2, 6)) {
      const c = axialToPlane(q, r);
      expect(planeToAxial(c.x, c.y)).toEqual({ q, r });
      for (let k = 0; k < 6; k++) {
        const angle = ((90 + 60 * k) * Math.PI) / 180;
        expect(planeToAxial(c.x + 0.9 * Math.cos(angle), c.y + 0.9 * Math.sin(angle))).toEqual({ q, r });
      }
    }
  });

  it.each([
    // q's error is largest: q is rebuilt from r and s.
    [0.4, 0.3, { q: 1, r: 0 }],
    [0.6, -0.1, { q: 1, r: 0 }],
    // r and s tie: both stay as rounded.
    [0.25, 0.375, { q: 0, r: 0 }],
    // r's error strictly beats s's: r is rebuilt from q and s.
    [0.2, 0.45, { q: 0, r: 1 }],
    // all three tie at the point where three cells meet.
    [1 / 3, 1 / 3, { q: 0, r: 0 }],
  ])('rounds (%f, %f) by the tie rule', (q, r, cell) => {
    expect(axialRound(q, r)).toEqual(cell);
  });

  it('never answers -0', () => {
    const { q, r } = axialRound(-0.2, -0.1);
    expect(Object.is(q, 0) && Object.is(r, 0)).toBe(true);
    expect(Object.is(planeToAxial(-0.01, 0.01).q, -0)).toBe(false);
  });
});

describe('neighbourhoods', () => {
  it('walks the directions counter-clockwise from the right', () => {
    expect(DIRECTIONS.map(({ q, r }) => [q, r])).toEqual([[1, 0], [1, -1], [0, -1], [-1, 0], [-1, 1], [0, 1]]);
    expect(DIRECTIONS.every(({ q, r }) => hexDistance(q, r) === 1)).toBe(true);
  });

  it.each([0, 1, 2, 7, 9])('holds 1 + 3n(n + 1) cells within %i, none twice, in column order', (n) => {
    const cells = hexRange(4, -1, n);
    expect(cells).toHaveLength(1 + 3 * n * (n + 1));
    expect(new Set(cells.map(({ q, r }) => `${q},${r}`)).size).toBe(cells.length);
    expect(cells.every(({ q, r }) => hexDistance(q - 4, r + 1) <= n)).toBe(true);
    expect(cells[0]).toEqual({ q: 4 - n, r: -1 });
  });

  it.each([
    ['nothing else raised', null, ['0,-1', '1,-1', '-1,0', '1,0', '-1,1', '0,1', '0,0']],
    ['a revealed neighbour', '1,0', ['0,-1', '1,-1', '-1,0', '-1,1', '0,1', '1,0', '0,0']],
  ])('draws rows top down and the centre last, with %s', (_, revealed, order) => {
    const raised = ({ q, r }: { q: number; r: number }) => (q === 0 && r === 0 ? 2 : `${q},${r}` === revealed ? 1 : 0);
    expect(backToFront(hexRange(0, 0, 1), { q: 0, r: 0 }, raised).map(({ q, r }) => `${q},${r}`)).toEqual(order);
  });

  it('draws each row from its outer cells in, so cells nearer the centre cover their neighbours', () => {
    const centre = { q: 2, r: -3 };
    const cells = backToFront(hexRange(centre.q, centre.r, 4), centre, () => 0);
    const ring = ({ q, r }: { q: number; r: number }) => hexDistance(q - centre.q, r - centre.r);
    cells.slice(1).forEach((cell, i) => {
      const before = cells[i];
      expect(before.r <= cell.r).toBe(true);
      if (before.r === cell.r) expect(ring(before)).toBeGreaterThanOrEqual(ring(cell));
    });
    expect(cells).toHaveLength(61);
  });

  it('remembers slots and starts over past its limit', () => {
    const cache = new SlotCache(3);
    for (const [q, r] of [[0, 1], [1, 0], [2, 0], [3, 0]]) expect(cache.slotOf(q, r)).toBe(axialToSlot(q, r));
    expect(cache.size).toBe(4);
    expect(cache.slotOf(-1, 1)).toBe(1);
    expect(cache.size).toBe(1);
  });
});
