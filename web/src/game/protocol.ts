// The fixed shape of the bridge protocol: message types with their capability, rate limit and
// modal kind, the events' time-outs and the envelope check. No DOM here.

export const PROTOCOL = 1;
export const SDK_RUNTIME = '1.0.0';

export type PauseReason = 'background' | 'ad' | 'purchase' | 'overlay';
export type GameKind = 'studio' | 'made' | 'uploaded';

export interface RateLimit {
  count: number;
  windowMs: number;
}

export interface RequestRule {
  cap?: string;
  rate?: RateLimit;
  modal?: Exclude<PauseReason, 'background'>;
}

const perMinute = (count: number): RateLimit => ({ count, windowMs: 60_000 });

export const REQUESTS: Readonly<Record<string, RequestRule>> = {
  ack: {},
  'ui.share': { cap: 'share', modal: 'overlay' },
  'ui.openProfile': { modal: 'overlay' },
  'player.get': {},
  'player.token': { cap: 'game.token' },
  'wallet.balance': { cap: 'wallet' },
  'wallet.catalog': { cap: 'wallet.purchase' },
  'wallet.purchase': { cap: 'wallet.purchase', rate: perMinute(10), modal: 'purchase' },
  'wallet.entitlements': { cap: 'wallet' },
  'wallet.consume': { cap: 'wallet' },
  'wallet.claim': { cap: 'wallet', rate: perMinute(10) },
  'wallet.openShop': { cap: 'wallet', modal: 'purchase' },
  'ads.rewarded': { cap: 'ads.rewarded', modal: 'ad' },
  'save.load': {},
  'save.write': {},
  'save.flush': {},
  'leaderboards.submit': { cap: 'leaderboards', rate: perMinute(30) },
  'leaderboards.top': { cap: 'leaderboards', rate: perMinute(20) },
  'leaderboards.show': { cap: 'leaderboards', modal: 'overlay' },
  'skor.get': { cap: 'skor' },
  'loadout.get': { cap: 'loadout' },
  'clips.upload': { cap: 'clips.capture', rate: perMinute(3) },
};

export const NOTIFICATIONS: Readonly<Record<string, { cap?: string; rate?: RateLimit }>> = {
  loading: {},
  ready: {},
  'gameplay.start': {},
  'gameplay.stop': {},
  'ui.quit': {},
  'storage.set': { rate: { count: 200, windowMs: 10_000 } },
  'clips.mark': { cap: 'clips.mark' },
  'haptics.impact': { cap: 'haptics', rate: { count: 10, windowMs: 1_000 } },
  log: { rate: perMinute(30) },
  'analytics.event': { cap: 'analytics', rate: perMinute(60) },
};

export const isRequestType = (type: string): boolean => Object.hasOwn(REQUESTS, type);
export const isNotificationType = (type: string): boolean => Object.hasOwn(NOTIFICATIONS, type);

/** How long the host waits for the game to answer each awaited event. */
export const AWAIT_MS = { pause: 500, suspend: 1000, dispose: 2000 } as const;
export type AwaitedEvent = keyof typeof AWAIT_MS;

/** A game's session may have this many requests unanswered at once. */
export const MAX_IN_FLIGHT = 16;

/** The capability a launch may grant only to games that sell. */
export const SELLING_CAP = 'wallet.purchase';

export interface Envelope {
  v: 1;
  type: string;
  id: string;
  payload?: unknown;
  re?: unknown;
}

export function isEnvelope(data: unknown): data is Envelope {
  if (!data || typeof data !== 'object') return false;
  const message = data as Record<string, unknown>;
  return message.v === PROTOCOL && typeof message.type === 'string' && typeof message.id === 'string';
}

/** A window message that starts a game's session, and the mount's state when it arrives. */
export interface BootCandidate {
  data: unknown;
  origin: string;
  fromFrame: boolean;
  sessionExists: boolean;
  closed: boolean;
}

/** Only the first boot, from the game's own frame and origin, on this channel and protocol. */
export function acceptsBoot(candidate: BootCandidate, gameOrigin: string): boolean {
  if (candidate.sessionExists || candidate.closed || !candidate.fromFrame || candidate.origin !== gameOrigin) return false;
  const message = candidate.data as Record<string, unknown> | null;
  return !!message && typeof message === 'object' && message.ch === 'fyx' && message.type === 'boot' && message.proto === PROTOCOL;
}

/** Capabilities after gating: only studio games may sell. */
export function gateCaps(caps: Readonly<Record<string, number>>, kind: GameKind): Record<string, number> {
  const gated: Record<string, number> = {};
  for (const [name, level] of Object.entries(caps)) {
    if (name === SELLING_CAP && kind !== 'studio') continue;
    gated[name] = level;
  }
  return gated;
}
