/**
 * The game's local copy of its per-game storage. The host keeps the real map and drops a write
 * that breaks its caps; the copy applies the same caps so both stay equal.
 */
export const STORAGE_CAPS = { keyChars: 256, valueChars: 65_536, totalChars: 262_144, keys: 512 };

export class LocalStore {
  private readonly map = new Map<string, string>();

  constructor(seed: unknown) {
    if (seed && typeof seed === 'object') {
      for (const [key, value] of Object.entries(seed)) if (typeof value === 'string') this.map.set(key, value);
    }
  }

  get(key: string): string | null {
    return this.map.get(String(key)) ?? null;
  }

  /** False when the write would break a cap (and was not made). */
  set(key: string, value: string): boolean {
    if (key.length > STORAGE_CAPS.keyChars || value.length > STORAGE_CAPS.valueChars) return false;
    const old = this.map.get(key);
    if (old === undefined && this.map.size >= STORAGE_CAPS.keys) return false;
    const total = this.totalChars() - (old === undefined ? 0 : key.length + old.length) + key.length + value.length;
    if (total > STORAGE_CAPS.totalChars) return false;
    this.map.set(key, value);
    return true;
  }

  remove(key: string): void {
    this.map.delete(key);
  }

  clear(): void {
    this.map.clear();
  }

  private totalChars(): number {
    let total = 0;
    for (const [key, value] of this.map) total += key.length + value.length;
    return total;
  }
}
