// A small seeded random source kept as plain state, so game logic stays pure and replayable.

/** Next value in [0, 1) and the seed to use after it (mulberry32). */
export function random(seed: number): [value: number, next: number] {
  const next = (seed + 0x6d2b79f5) | 0;
  let t = next;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return [((t ^ (t >>> 14)) >>> 0) / 4294967296, next];
}

/** Integer in [0, n) and the next seed. */
export function randomInt(seed: number, n: number): [value: number, next: number] {
  const [value, next] = random(seed);
  return [Math.floor(value * n), next];
}

/** A fresh seed for a new round. */
export const newSeed = (): number => (Math.random() * 0x100000000) | 0;
