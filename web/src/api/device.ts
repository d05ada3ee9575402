import { deviceId as deviceIdRecord } from '../contract';
import type { KeyStore } from '../base/storage';

export const DEVICE_KEY = 'fyx.device';

/**
 * The installation's stable id, created on first need. A stored value the
 * service would refuse (emptied or damaged storage) is replaced, or every
 * sign-in from this device would fail validation.
 */
export function deviceId(store: KeyStore, uuid: () => string): string {
  const stored = store.get(DEVICE_KEY);
  if (stored !== null && deviceIdRecord.safeParse(stored).success) return stored;
  const created = uuid();
  store.set(DEVICE_KEY, created);
  return created;
}
