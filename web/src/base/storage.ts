/** Text storage by key; every operation swallows failures. */
export interface KeyStore {
  get(key: string): string | null;
  set(key: string, value: string): void;
  del(key: string): void;
}

/** The part of the page's local storage the wrapper uses. */
interface Backing {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  removeItem(key: string): void;
}

/**
 * A key store over the browser's local storage. A write the backing store
 * refuses (storage switched off, quota, sandboxed frame) is kept in memory for
 * the life of the page instead, so the session and the device id survive from
 * one request to the next rather than being created anew each time.
 */
export function createSafeStorage(backing: () => Backing | undefined): KeyStore {
  // Keys whose last write did not reach the backing store; null marks a deletion.
  const held = new Map<string, string | null>();
  const attempt = (write: (store: Backing) => void): boolean => {
    try {
      const store = backing();
      if (!store) return false;
      write(store);
      return true;
    } catch {
      return false;
    }
  };
  return {
    get(key) {
      if (held.has(key)) return held.get(key) ?? null;
      try {
        return backing()?.getItem(key) ?? null;
      } catch {
        return null;
      }
    },
    set(key, value) {
      if (attempt((store) => store.setItem(key, value))) held.delete(key);
      else held.set(key, value);
    },
    del(key) {
      if (attempt((store) => store.removeItem(key))) held.delete(key);
      else held.set(key, null);
    },
  };
}

/** The page's local storage; merely naming `localStorage` throws where it is blocked. */
export const safeStorage: KeyStore = createSafeStorage(() => Reflect.get(globalThis, 'localStorage') as Backing | undefined);
