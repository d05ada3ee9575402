// What the honeycomb keeps on this device. Anything missing or unreadable reads as its default;
// the key store itself swallows storage failures.
import type { KeyStore } from '../base/storage';
import type { PlayStats } from './model';

export const STATS_KEY = 'fyx.petek.stats';
export const SEED_KEY = 'fyx.petek.seed';
export const REMOVED_KEY = 'fyx.petek.removed';

function readJson(store: KeyStore, key: string): unknown {
  const text = store.get(key);
  if (text === null) return undefined;
  try {
    return JSON.parse(text);
  } catch {
    return undefined;
  }
}

function numberMap(value: unknown): Record<string, number> {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return {};
  return Object.fromEntries(
    Object.entries(value).filter((entry): entry is [string, number] => Number.isFinite(entry[1])),
  );
}

export function readStats(store: KeyStore): PlayStats {
  const value = readJson(store, STATS_KEY);
  const { plays, last } = typeof value === 'object' && value !== null ? (value as Partial<Record<string, unknown>>) : {};
  return { plays: numberMap(plays), last: numberMap(last) };
}

export function writeStats(store: KeyStore, stats: PlayStats): void {
  store.set(STATS_KEY, JSON.stringify(stats));
}

/** The install's seed; made from `random` and stored when there is none or it is unreadable. */
export function readSeed(store: KeyStore, random: () => number): string {
  const stored = store.get(SEED_KEY);
  if (stored !== null && /^[0-9a-z]{1,8}$/.test(stored)) return stored;
  const seed = Math.floor(random() * 36 ** 8).toString(36);
  store.set(SEED_KEY, seed);
  return seed;
}

export function readRemoved(store: KeyStore): string[] {
  const value = readJson(store, REMOVED_KEY);
  return Array.isArray(value) ? value.filter((slug): slug is string => typeof slug === 'string') : [];
}

export function writeRemoved(store: KeyStore, removed: Iterable<string>): void {
  store.set(REMOVED_KEY, JSON.stringify([...removed]));
}
