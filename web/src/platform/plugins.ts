import { raceTimeout } from '../base/clock';

/**
 * Races a native call against a timer: the call's value, or the fallback when
 * the call rejects, throws or outlasts `ms`. Native sides may hang or fail, and
 * start-up must go on regardless.
 */
export function withTimeout<T, F>(call: () => T | PromiseLike<T>, fallback: F, ms = 15000): Promise<Awaited<T> | F> {
  // Started in a fresh microtask so that a synchronous throw becomes a rejection.
  // A promise's value is never itself a thenable, so the awaited type is what arrives.
  const attempt = (Promise.resolve().then(call) as Promise<Awaited<T>>)
    .catch((err: unknown) => {
      console.warn('[native]', err);
      return fallback;
    });
  return raceTimeout(attempt, ms, fallback);
}

/** The native platforms of the mobile container. */
export type NativePlatform = 'ios' | 'android';

/** The part of the mobile container's global object the client reads. */
interface Container {
  isNativePlatform?: () => unknown;
  getPlatform?: () => unknown;
  isPluginAvailable?: (name: string) => unknown;
  Plugins?: Record<string, unknown>;
}

function container(global: object): Container | undefined {
  const value: unknown = Reflect.get(global, 'Capacitor');
  return typeof value === 'object' && value !== null ? (value as Container) : undefined;
}

/** "ios" or "android" inside the mobile container; nothing elsewhere or when the container misbehaves. */
export function nativePlatform(global: object = globalThis): NativePlatform | undefined {
  try {
    const cap = container(global);
    if (cap?.isNativePlatform?.() !== true) return undefined;
    const name = cap.getPlatform?.();
    return name === 'ios' || name === 'android' ? name : undefined;
  } catch {
    return undefined;
  }
}

/** The container's plug-in of that name, when on a native platform and the container offers it. */
export function nativePlugin<T extends object = Record<string, unknown>>(name: string, global: object = globalThis): T | undefined {
  try {
    if (!nativePlatform(global)) return undefined;
    const cap = container(global);
    if (cap?.isPluginAvailable?.(name) !== true) return undefined;
    const plugin: unknown = cap.Plugins?.[name];
    return typeof plugin === 'object' && plugin !== null ? (plugin as T) : undefined;
  } catch {
    return undefined;
  }
}

/** An error as one line of text: its code, a space, its message (or the error itself). */
export function errorText(error: unknown): string {
  const member = (key: string): unknown =>
    typeof error === 'object' && error !== null && key in error ? (error as Record<string, unknown>)[key] : undefined;
  const code = member('code');
  const message = member('message');
  const codeText = code === undefined || code === null ? '' : String(code);
  const messageText = message !== undefined && message !== null ? String(message) : error === undefined || error === null ? '' : String(error);
  return `${codeText} ${messageText}`;
}

/** The error's `code` when it has one, else the error: what the warnings show. */
export function errorCode(error: unknown): unknown {
  return typeof error === 'object' && error !== null && 'code' in error && error.code !== undefined ? error.code : error;
}
