// The simulated account: its default content, the sample players, and how it is
// read back from storage.
import type { ClipView, GameOwnerView, MakeView, NotifPrefs, WalletView } from '../contract';
import { STATE_BACKUP_KEY, STATE_KEY, type MockStorage } from './storage';

export interface SamplePlayer {
  readonly handle: string;
  readonly displayName: string;
  readonly heroId: string;
  readonly followsMe: boolean;
  /** Whether the user follows this player in a fresh account. */
  readonly iFollow: boolean;
  readonly score: number;
  readonly title: string;
  readonly followers: number;
  readonly following: number;
}

const player = (
  handle: string,
  displayName: string,
  heroId: string,
  followsMe: boolean,
  iFollow: boolean,
  score: number,
  title: string,
  followers: number,
  following: number,
): SamplePlayer => ({ handle, displayName, heroId, followsMe, iFollow, score, title, followers, following });

export const samplePlayers: readonly SamplePlayer[] = [
  player('sample_a', 'Sample A', 'wizard', true, true, 2310, 'Puzzle queen', 412, 96),
  player('sample_b', 'Sample B', 'knight', true, true, 1180, 'Boss slayer', 120, 80),
  player('sample_c', 'Sample C', 'astronaut', true, false, 940, 'Space cadet', 77, 40),
  player('sample_d', 'Sample D', 'pirate', false, false, 610, 'Treasure hunter', 31, 12),
  player('sample_e', 'Sample E', 'ninja', false, false, 3050, 'Speedrunner', 1904, 20),
];

export const LOCALES = ['en', 'tr', 'de', 'fr', 'es', 'pt-BR', 'ru', 'ja', 'ko', 'zh-Hans'] as const;

export interface MockMe {
  heroId: string;
  /** Another hero's headgear, when one was picked. */
  topId?: string;
  displayName: string;
  handle: string;
  photoState: 'none' | 'in_review' | 'approved' | 'rejected';
  birthYear: number | null;
  title: string;
  favGames: string[];
  profilePublic: boolean;
  /** AI consent. */
  ai: boolean;
  /** Terms consent. */
  tos: boolean;
  freeMakes: number;
}

export interface MockMessage {
  id: string;
  /** The sender's handle. */
  from: string;
  text: string;
  at: number;
  mine: boolean;
  read?: boolean;
  /** When the sample player answers a message of the user's. */
  replyAt?: number;
}

/** A make job; `stage0` is when its current run started. */
export type MockMakeJob = Omit<MakeView, 'error'> & { stage0: number };

export interface AccountState {
  me: MockMe;
  wallet: WalletView;
  rewards: { firstOpenClaimed: boolean; day: number; claimedDate: string | null };
  missionClaimed: string[];
  /** Handle of each sample player to whether the user follows them. */
  follows: Record<string, boolean>;
  blocked: string[];
  /** A muted account may read but not send messages. */
  muted?: boolean;
  /** Conversation id to its messages, oldest first. */
  messages: Record<string, MockMessage[]>;
  notifSeen: string[];
  notifPrefs: NotifPrefs;
  liked: string[];
  makes: MockMakeJob[];
  games: GameOwnerView[];
  reports: number;
  uploads: Record<string, { kind: string; bytes: number }>;
  clips: ClipView[];
  /** The counter behind every generated id. */
  seq: number;
  mounts?: string[];
  mount?: string | null;
  /** Idempotency key of a send or make already done to the id it produced, so a retry repeats nothing. */
  idem?: Record<string, string>;
}

const HOUR = 3_600_000;

export function defaultState(): AccountState {
  const handle = 'player_4821';
  // The sample conversations are dated by the real clock, like a server would.
  const created = Date.now();
  return {
    me: {
      heroId: 'knight',
      displayName: 'You',
      handle,
      photoState: 'none',
      birthYear: null,
      title: 'Newcomer',
      favGames: [],
      profilePublic: true,
      ai: false,
      tos: true,
      freeMakes: 1,
    },
    wallet: { coins: 12450, gems: 320, gemsPaid: 0, gemsFree: 320, firstPurchaseBonus: true },
    rewards: { firstOpenClaimed: false, day: 0, claimedDate: null },
    missionClaimed: [],
    follows: Object.fromEntries(samplePlayers.map((p) => [p.handle, p.iFollow])),
    blocked: [],
    messages: {
      'c-sample_a': [
        { id: 'm_a1', from: 'sample_a', text: 'Beat my Sky Dash score if you can!', at: created - HOUR, mine: false },
        { id: 'm_a2', from: handle, text: 'Challenge accepted', at: created - HOUR + 100_000, mine: true },
      ],
      'c-sample_b': [{ id: 'm_b1', from: 'sample_b', text: 'gg', at: created - 24 * HOUR, mine: false }],
    },
    notifSeen: [],
    notifPrefs: {
      categories: { game_ready: true, message: true, follow: true, daily_reward: true, marketing: false },
      quietHours: null,
    },
    liked: [],
    makes: [],
    games: [],
    reports: 0,
    uploads: {},
    clips: [],
    seq: 0,
  };
}

/**
 * An entry of a table keyed by an outside id (conversation, idempotency key, upload). Only own
 * keys count, so ids such as "constructor" or "__proto__" are ordinary ids, never the
 * prototype's members.
 */
export function entryOf<T>(table: Readonly<Record<string, T>> | undefined, key: string): T | undefined {
  return table !== undefined && Object.hasOwn(table, key) ? table[key] : undefined;
}

/** Stores an entry as an own property, also under a key that plain assignment would treat specially. */
export function setEntry<T>(table: Record<string, T>, key: string, value: T): T {
  Object.defineProperty(table, key, { value, writable: true, enumerable: true, configurable: true });
  return value;
}

const isObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/**
 * The stored account state, or `fallback` when nothing is stored. A stored text
 * that is not a JSON object is kept under the backup key and the fallback is used,
 * so a damaged store cannot stop the client from starting. Members missing from
 * an older stored state take their defaults.
 */
export function loadState(storage: MockStorage, fallback: () => AccountState): AccountState {
  const text = storage.read(STATE_KEY);
  if (!text) return fallback();
  const stored = storage.readJson(STATE_KEY);
  if (!isObject(stored)) {
    storage.write(STATE_BACKUP_KEY, text);
    return fallback();
  }
  return { ...defaultState(), ...stored } as AccountState;
}
