import type { Platform } from '../contract';
import { BRIDGE_GLOBAL } from '../base/bridge';

interface Container {
  getPlatform?: () => unknown;
}

/** Which client this page is: the desktop shell, a mobile container or a plain browser. */
export function detectPlatform(global: object = globalThis): Platform {
  if (Reflect.get(global, BRIDGE_GLOBAL) != null) return 'desktop';
  try {
    const container = Reflect.get(global, 'Capacitor') as Container | undefined;
    const reported = container?.getPlatform?.();
    if (reported === 'ios' || reported === 'android') return reported;
  } catch {
    // A container that fails to answer is treated as a browser.
  }
  return 'web';
}
