// A game's own key/value map, kept in local storage under one key per game. Capped, so a game
// can never fill the client's storage (and cost the player the session).
import { safeStorage, type KeyStore } from '../base/storage';

export const STORAGE_CAPS = { keyChars: 256, valueChars: 65_536, totalChars: 262_144, keys: 512 } as const;

export const gameStorageKey = (slug: string): string => `fyx.gamestorage.${slug}`;

export class GameStorage {
  // A Map, so "__proto__" and friends are ordinary keys.
  private readonly map = new Map<string, string>();
  private total = 0;

  private constructor(
    private readonly key: string,
    private readonly store: KeyStore,
  ) {}

  /** The stored map of a game; missing or unreadable gives an empty one. */
  static open(slug: string, store: KeyStore = safeStorage): GameStorage {
    const storage = new GameStorage(gameStorageKey(slug), store);
    let stored: unknown = null;
    try {
      stored = JSON.parse(store.get(storage.key) ?? 'null');
    } catch {
      stored = null;
    }
    if (stored && typeof stored === 'object' && !Array.isArray(stored)) {
      for (const [key, value] of Object.entries(stored)) if (typeof value === 'string') storage.put(key, value);
    }
    return storage;
  }

  get size(): number {
    return this.map.size;
  }

  get(key: string): string | undefined {
    return this.map.get(key);
  }

  /** A plain copy for the game's init context. */
  snapshot(): Record<string, string> {
    return Object.fromEntries(this.map);
  }

  /**
   * key null clears the map, value null deletes the key, else sets it. False (and nothing
   * changed) when a cap would break. The whole map is written back after a change.
   */
  apply(key: string | null, value: string | null): boolean {
    if (key === null) {
      this.map.clear();
      this.total = 0;
    } else if (value === null) {
      this.remove(key);
    } else if (!this.put(key, value)) {
      return false;
    }
    this.store.set(this.key, JSON.stringify(Object.fromEntries(this.map)));
    return true;
  }

  private put(key: string, value: string): boolean {
    if (key.length > STORAGE_CAPS.keyChars || value.length > STORAGE_CAPS.valueChars) return false;
    const old = this.map.get(key);
    if (old === undefined && this.map.size >= STORAGE_CAPS.keys) return false;
    const total = this.total - (old === undefined ? 0 : key.length + old.length) + key.length + value.length;
    if (total > STORAGE_CAPS.totalChars) return false;
    this.map.set(key, value);
    this.total = total;
    return true;
  }

  private remove(key: string): void {
    const old = this.map.get(key);
    if (old === undefined) return;
    this.map.delete(key);
    this.total -= key.length + old.length;
  }
}
