import type { BootstrapRes } from '../contract';

export const CACHE_TTL_MS = 60_000;

/** Where each member of the bootstrap record would otherwise be read from. */
const KEYS: ReadonlyArray<readonly [string, keyof BootstrapRes]> = [
  ['/me', 'me'],
  ['/wallet', 'wallet'],
  ['/petek', 'petek'],
  ['/games?limit=100', 'games'],
  ['/rewards', 'rewards'],
  ['/config', 'config'],
  ['/heroes', 'heroes'],
];

export interface BootstrapCache {
  prime(record: BootstrapRes): void;
  /** A fresh copy of the entry for `key`, or undefined when there is none. */
  read(key: string): unknown;
  discard(): void;
  /** Counts primings, so a caller can tell whether one happened while it waited. */
  readonly primings: number;
}

/** The records of one bootstrap answer, served to reads for a minute after priming. */
export function createBootstrapCache(now: () => number): BootstrapCache {
  let held: { at: number; data: Map<string, unknown> } | undefined;
  let primings = 0;
  return {
    prime(record) {
      const data = new Map<string, unknown>();
      for (const [key, member] of KEYS) {
        const value = record[member];
        if (value !== undefined && value !== null) data.set(key, value);
      }
      held = { at: now(), data };
      primings += 1;
    },
    read(key) {
      if (held && now() - held.at > CACHE_TTL_MS) held = undefined;
      const entry = held?.data.get(key);
      // Callers may change what they receive; the cached record must stay intact.
      return entry === undefined ? undefined : structuredClone(entry);
    },
    discard() {
      held = undefined;
    },
    get primings() {
      return primings;
    },
  };
}
