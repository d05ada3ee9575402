// Storage may be missing or throw (privacy modes, quota, sandboxed frames); the language choice
// is a preference, so any failure reads as "no choice" and writes are dropped.

export type StorageSource = () => Pick<Storage, 'getItem' | 'setItem'> | undefined;

export function readStored(source: StorageSource, key: string): string | null {
  try {
    return source()?.getItem(key) ?? null;
  } catch {
    return null;
  }
}

export function writeStored(source: StorageSource, key: string, value: string): void {
  try {
    source()?.setItem(key, value);
  } catch {
    // a preference that cannot be saved is simply not remembered
  }
}
