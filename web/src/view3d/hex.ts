// Pointy-top hex cells in axial coordinates (q, r), circumradius 1, and their spiral slot numbers.
// Plane x grows to the right and y upwards, so a larger r is a lower row.

export interface Axial {
  q: number;
  r: number;
}

export interface Point {
  x: number;
  y: number;
}

const SQRT3 = Math.sqrt(3);

/** The six neighbour steps, in the order the spiral walks them. */
export const DIRECTIONS: readonly Axial[] = [
  { q: 1, r: 0 },
  { q: 1, r: -1 },
  { q: 0, r: -1 },
  { q: -1, r: 0 },
  { q: -1, r: 1 },
  { q: 0, r: 1 },
];

// Keeps -0 out of keys and comparisons.
const noNegZero = (n: number): number => (n === 0 ? 0 : n);

export function axialToPlane(q: number, r: number): Point {
  return { x: SQRT3 * (q + r / 2), y: -1.5 * r };
}

/** The nearest whole cell; ties go by which of q, r, s rounded furthest. */
export function axialRound(q: number, r: number): Axial {
  const s = -q - r;
  let rq = Math.round(q);
  let rr = Math.round(r);
  const rs = Math.round(s);
  const dq = Math.abs(rq - q);
  const dr = Math.abs(rr - r);
  const ds = Math.abs(rs - s);
  if (dq > dr && dq > ds) rq = -rr - rs;
  else if (dr > ds) rr = -rq - rs;
  return { q: noNegZero(rq), r: noNegZero(rr) };
}

export function planeToAxial(x: number, y: number): Axial {
  return axialRound((SQRT3 / 3) * x + y / 3, (-2 / 3) * y);
}

/** The centre of the cell that contains a plane point. */
export function nearestCentre(point: Point): Point {
  const a = planeToAxial(point.x, point.y);
  return axialToPlane(a.q, a.r);
}

export function hexDistance(q: number, r: number): number {
  return (Math.abs(q) + Math.abs(r) + Math.abs(q + r)) / 2;
}

export function ringStart(k: number): number {
  return k <= 0 ? 0 : 3 * k * (k - 1) + 1;
}

/** Cell i (0 ≤ i < 6k) of ring k: from (−k, k) counter-clockwise on screen. */
export function ringCell(k: number, i: number): Axial {
  const side = Math.floor(i / k);
  const step = i % k;
  let q = -k;
  let r = k;
  for (let d = 0; d < side; d++) {
    q += k * DIRECTIONS[d].q;
    r += k * DIRECTIONS[d].r;
  }
  q += step * DIRECTIONS[side].q;
  r += step * DIRECTIONS[side].r;
  return { q: noNegZero(q), r: noNegZero(r) };
}

/** The ring of a slot, solved from ringStart(k) ≤ slot < ringStart(k + 1). */
function ringOfSlot(slot: number): number {
  let k = Math.max(1, Math.floor((3 + Math.sqrt(12 * slot - 3)) / 6));
  // Guards the square root's rounding at ring boundaries.
  while (ringStart(k) > slot) k--;
  while (slot >= ringStart(k + 1)) k++;
  return k;
}

export function slotToAxial(slot: number): Axial {
  if (!(slot > 0)) return { q: 0, r: 0 };
  const k = ringOfSlot(Math.floor(slot));
  return ringCell(k, Math.floor(slot) - ringStart(k));
}

/** Position of (q, r) on its ring n, or −1 when it lies on none (non-whole input). */
function ringIndex(q: number, r: number, n: number): number {
  if (r === n && q >= -n && q < 0) return q + n;
  if (q + r === n && q >= 0 && q < n) return n + q;
  if (q === n && r <= 0 && r > -n) return 2 * n - r;
  if (r === -n && q <= n && q > 0) return 3 * n + (n - q);
  if (q + r === -n && q <= 0 && q > -n) return 4 * n - q;
  if (q === -n && r >= 0 && r < n) return 5 * n + r;
  return -1;
}

export function axialToSlot(q: number, r: number): number {
  const n = hexDistance(q, r);
  if (n === 0) return 0;
  const index = Number.isInteger(q) && Number.isInteger(r) ? ringIndex(q, r, n) : -1;
  if (index < 0) throw new Error(`no slot for ${q},${r}`);
  return ringStart(n) + index;
}

/** Every cell within n of (cq, cr): 1 + 3n(n + 1) cells, column by column. */
export function hexRange(cq: number, cr: number, n: number): Axial[] {
  const cells: Axial[] = [];
  for (let i = -n; i <= n; i++) {
    const from = Math.max(-n, -i - n);
    const to = Math.min(n, -i + n);
    for (let j = from; j <= to; j++) cells.push({ q: cq + i, r: cr + j });
  }
  return cells;
}

/**
 * Cells back to front, the order the view draws them in, having no depth buffer: rows from the top
 * down, so each shadow falls under the row below it, and outer cells before inner ones within a
 * row, since cells swell and rise towards the centre; cells that `raised` ranks higher come after
 * all others (the revealed cell, the focused one).
 */
export function backToFront(cells: readonly Axial[], centre: Axial, raised: (cell: Axial) => number): Axial[] {
  // Each cell's keys are worked out once, not at every comparison.
  const keyed = cells.map((cell) => ({ cell, rank: raised(cell), ring: hexDistance(cell.q - centre.q, cell.r - centre.r) }));
  keyed.sort((a, b) => a.rank - b.rank || a.cell.r - b.cell.r || b.ring - a.ring);
  return keyed.map(({ cell }) => cell);
}

/** `axialToSlot`, remembered; emptied when it grows past `limit` entries. */
export class SlotCache {
  private readonly map = new Map<number, number>();

  constructor(private readonly limit = 6000) {}

  get size(): number {
    return this.map.size;
  }

  slotOf(q: number, r: number): number {
    const key = q * 100003 + r;
    const known = this.map.get(key);
    if (known !== undefined) return known;
    if (this.map.size > this.limit) this.map.clear();
    const slot = axialToSlot(q, r);
    this.map.set(key, slot);
    return slot;
  }
}
