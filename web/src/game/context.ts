// The init context: the game's whole view of its launch, answered to "ack". No DOM here.
import type { InitContextBase } from './bridge';
import type { LayoutRecord } from './layout';
import { SDK_RUNTIME, PROTOCOL, type GameKind } from './protocol';

export interface PlayerRecord {
  id: string;
  name: string;
  hero: { id: string; portraitUrl: string };
  isGuest: boolean;
  ageBand: string;
  locale: string;
}

export interface InitContextInput {
  game: { slug: string; build: string; kind: GameKind };
  caps: Readonly<Record<string, number>>;
  playerId: string;
  locale: string;
  layout: LayoutRecord;
  reducedMotion: boolean;
  colorScheme: 'dark' | 'light';
  platform: 'desktop' | 'ios' | 'android' | 'web';
  storage: Record<string, string>;
  source: string;
  startedAt: number;
  muted?: boolean;
  random?: () => number;
}

/** "gs_" and 8 random base-36 characters, new for each run. */
export function newSessionId(random: () => number = Math.random): string {
  let id = 'gs_';
  for (let i = 0; i < 8; i += 1) id += Math.floor(random() * 36).toString(36);
  return id;
}

export function playerRecord(playerId: string, locale: string): PlayerRecord {
  return { id: playerId, name: 'Player', hero: { id: 'knight', portraitUrl: '' }, isGuest: true, ageBand: 'unknown', locale };
}

export function buildInitContext(input: InitContextInput): InitContextBase {
  return {
    env: 'host',
    sdk: { runtime: SDK_RUNTIME, protocol: PROTOCOL },
    session: { id: newSessionId(input.random), startedAt: input.startedAt },
    game: { id: input.game.slug, build: input.game.build, kind: input.game.kind, channel: 'live' },
    player: playerRecord(input.playerId, input.locale),
    caps: { ...input.caps },
    locale: input.locale,
    layout: input.layout,
    audio: { muted: input.muted ?? false, volume: 1 },
    prefs: { reducedMotion: input.reducedMotion, haptics: true, colorScheme: input.colorScheme },
    device: { platform: input.platform, formFactor: input.layout.formFactor, tier: 'mid' },
    storage: { ...input.storage },
    launch: { source: input.source },
  };
}
