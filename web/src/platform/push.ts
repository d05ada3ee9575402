// Push registration: permission, the device token sent to the Platform API (again only when it
// changed, a week passed or the account changed), and the route a tapped notification carries.
import type { KeyStore } from '../base/storage';
import { errorCode, withTimeout, type NativePlatform } from './plugins';

export const SENT_KEY = 'fyx.push.sent';
export const TOKEN_RESEND_MS = 604800000;
const CHECK_TIMEOUT_MS = 10000;
const ASK_TIMEOUT_MS = 120000;
const ROUTE = /^\/[A-Za-z0-9/_?=&%.-]{0,198}$/;

export type PushState = 'unavailable' | 'denied' | 'prompt' | 'registered';

export interface PushPlugin {
  checkPermissions(): Promise<unknown>;
  requestPermissions(): Promise<unknown>;
  register(): Promise<unknown>;
  addListener(event: string, handler: (event: any) => void): Promise<unknown>;
}

export interface PushDeps {
  plugin: PushPlugin | undefined;
  platform: NativePlatform | undefined;
  api: { pushToken?: (token: string, platform: NativePlatform) => Promise<unknown> };
  storage: KeyStore;
  /** Opens a route text such as "/store". */
  open: (route: string) => void;
  now?: () => number;
}

export interface PushService {
  start(options: { prompt: boolean }): Promise<PushState>;
  state(): PushState;
  forget(): void;
}

/** The container answers a plain text or a record holding it under `receive`. */
function permission(answer: unknown): unknown {
  return typeof answer === 'object' && answer !== null && 'receive' in answer ? answer.receive : answer;
}

/** A notification's route, when it is a plain in-app path. */
export function notificationRoute(event: unknown): string | undefined {
  const route: unknown = (event as { notification?: { data?: { route?: unknown } } } | null)?.notification?.data?.route;
  return typeof route === 'string' && ROUTE.test(route) && !route.startsWith('//') ? route : undefined;
}

function readSent(storage: KeyStore): { token?: unknown; at?: unknown } {
  try {
    const record: unknown = JSON.parse(storage.get(SENT_KEY) ?? '{}');
    return typeof record === 'object' && record !== null ? record : {};
  } catch {
    return {};
  }
}

export function createPush(deps: PushDeps): PushService {
  const { plugin, platform, api, storage } = deps;
  const now = deps.now ?? Date.now;
  let current: PushState = plugin ? 'prompt' : 'unavailable';
  let sends: Promise<void> = Promise.resolve();
  let listening = false;

  const sendToken = async (token: string): Promise<void> => {
    if (!platform || !api.pushToken) return;
    const sent = readSent(storage);
    if (sent.token === token && typeof sent.at === 'number' && now() - sent.at < TOKEN_RESEND_MS) return;
    try {
      await api.pushToken(token, platform);
      storage.set(SENT_KEY, JSON.stringify({ token, at: now() }));
    } catch (error) {
      console.warn('[push] token not sent, retried next start', errorCode(error));
    }
  };
  const queueToken = (token: string): void => {
    sends = sends.then(() => sendToken(token));
  };

  const listen = async (push: PushPlugin): Promise<void> => {
    if (listening) return;
    listening = true;
    try {
      await push.addListener('registration', (event: { value?: unknown }) => {
        if (typeof event?.value === 'string' && event.value) queueToken(event.value);
      });
      await push.addListener('registrationError', (event: { error?: unknown }) => console.warn('[push] registration failed', event?.error));
      await push.addListener('pushNotificationActionPerformed', (event: unknown) => {
        const route = notificationRoute(event);
        if (route) deps.open(route);
      });
    } catch (error) {
      console.warn('[push] listeners', error);
    }
  };

  const start = async ({ prompt }: { prompt: boolean }): Promise<PushState> => {
    if (!plugin) return (current = 'unavailable');
    let answer = permission(await withTimeout(() => plugin.checkPermissions(), 'prompt', CHECK_TIMEOUT_MS));
    if (answer !== 'granted') {
      if (answer === 'denied') return (current = 'denied');
      if (!prompt) return (current = 'prompt');
      answer = permission(await withTimeout(() => plugin.requestPermissions(), 'denied', ASK_TIMEOUT_MS));
      if (answer !== 'granted') return (current = answer === 'denied' ? 'denied' : 'prompt');
    }
    await listen(plugin);
    try {
      await plugin.register();
    } catch (error) {
      console.warn('[push] register', error);
      return (current = 'unavailable');
    }
    return (current = 'registered');
  };

  return {
    start,
    state: () => current,
    forget: () => storage.set(SENT_KEY, '{}'),
  };
}
