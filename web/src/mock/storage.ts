// Where the simulated backend keeps its data: text by key, in the page's local
// storage unless a test hands in its own store.

/** The backing store: get answers nothing for a missing key. */
export interface MockMem {
  get(key: string): string | null | undefined;
  set(key: string, text: string): void;
}

export const STATE_KEY = 'fyx.mock.p4b';
/** Where an unreadable account state is kept rather than silently overwritten. */
export const STATE_BACKUP_KEY = 'fyx.mock.p4b.unreadable';
export const PETEK_KEY = 'fyx.mock.petek';
export const saveKey = (slug: string, slot: string): string => `fyx.mock.save.${slug}.${slot}`;
export const boardKey = (slug: string, board: string): string => `fyx.mock.board.${slug}.${board}`;

// Merely naming `localStorage` throws where storage is blocked, so it is looked up per call.
const pageStorage: MockMem = {
  get: (key) => globalThis.localStorage.getItem(key),
  set: (key, text) => globalThis.localStorage.setItem(key, text),
};

export interface MockStorage {
  /** The text under `key`, or null when missing or unreadable. */
  read(key: string): string | null;
  /** The parsed JSON under `key`, or undefined when missing or not JSON. */
  readJson(key: string): unknown;
  /** Stores `text`; a write the store refuses is kept in memory for the page's life. */
  write(key: string, text: string): void;
  /** Stores `text` only if the store takes it; false when it refused. */
  writeDurably(key: string, text: string): boolean;
}

export function createMockStorage(mem: MockMem = pageStorage): MockStorage {
  const held = new Map<string, string>();
  const attempt = (key: string, text: string): boolean => {
    try {
      mem.set(key, text);
      held.delete(key);
      return true;
    } catch {
      return false;
    }
  };
  const read = (key: string): string | null => {
    if (held.has(key)) return held.get(key) ?? null;
    try {
      return mem.get(key) ?? null;
    } catch {
      return null;
    }
  };
  return {
    read,
    readJson(key) {
      const text = read(key);
      if (!text) return undefined;
      try {
        return JSON.parse(text) as unknown;
      } catch {
        return undefined;
      }
    },
    write(key, text) {
      if (!attempt(key, text)) held.set(key, text);
    },
    writeDurably: attempt,
  };
}
