// What the fake admin service remembers between page loads, and where.
import type { KeyStore } from '../../base/storage';
import type {
  AdminLedgerEntry, AgeBand, AuditEntry, CoreRequest, FlagView, GameOwnerView, GameStatus, IdentityProvider,
  ReportView, ReviewItem, SafetyCaseView, StaffRole, TakedownView, WalletView,
} from '../../contract';

export const ADMIN_STATE_KEY = 'fyx.mock.admin';
const STATE_VERSION = 1;

/** One signed-in session: its tokens, whose it is and whether it passed the authenticator step. */
export interface StaffSession {
  token: string;
  refresh: string;
  userId: string;
  passed: boolean;
}

export interface UserRecord {
  id: string;
  handle: string;
  displayName: string;
  heroId: string;
  isGuest: boolean;
  roles: StaffRole[];
  createdAt: number;
  /** Absent: not banned; null: banned without end. */
  bannedUntil?: number | null;
  mutedUntil?: number;
  /** Studio accounts are never banned by takedown strikes. */
  studio?: boolean;
  identities: { provider: IdentityProvider; subject: string; linkedAt: number }[];
  wallet: WalletView;
  ageBand: AgeBand;
  country: string;
  /** Staff only: the state of their authenticator. */
  authenticator?: 'none' | 'pending' | 'enrolled';
  pendingSecret?: string;
}

export interface ClipRecord {
  id: string;
  label: string;
  ownerId: string;
  removed?: boolean;
}

export interface AdminState {
  version: number;
  seq: number;
  sessions: StaffSession[];
  users: UserRecord[];
  games: GameOwnerView[];
  /** The status a switched-off game returns to when switched on again. */
  disabledFrom: Record<string, GameStatus>;
  clips: ClipRecord[];
  reviews: ReviewItem[];
  reports: ReportView[];
  takedowns: TakedownView[];
  cases: SafetyCaseView[];
  ledger: AdminLedgerEntry[];
  audit: AuditEntry[];
  flags: FlagView[];
  budget: { dailyUsd: number; ultraStopShare: number };
  cores: CoreRequest[];
  /** Answers already given, by command id, so a repeated command has no second effect. */
  commands: Record<string, { route: string; body: unknown }>;
}

const LISTS = ['sessions', 'users', 'games', 'clips', 'reviews', 'reports', 'takedowns', 'cases', 'ledger', 'audit', 'flags', 'cores'];

function isState(value: unknown): value is AdminState {
  if (typeof value !== 'object' || value === null) return false;
  const record = value as Record<string, unknown>;
  return (
    record.version === STATE_VERSION &&
    typeof record.seq === 'number' &&
    LISTS.every((key) => Array.isArray(record[key])) &&
    typeof record.commands === 'object' &&
    record.commands !== null &&
    typeof record.disabledFrom === 'object' &&
    record.disabledFrom !== null &&
    typeof record.budget === 'object' &&
    record.budget !== null
  );
}

export const stateVersion = STATE_VERSION;

/** The stored state, or a fresh one when nothing readable is stored. */
export function loadAdminState(store: KeyStore, fresh: () => AdminState): AdminState {
  const text = store.get(ADMIN_STATE_KEY);
  if (text) {
    try {
      const value: unknown = JSON.parse(text);
      if (isState(value)) return value;
    } catch {
      // unreadable: start afresh below
    }
  }
  return fresh();
}

export const saveAdminState = (store: KeyStore, state: AdminState): void =>
  store.set(ADMIN_STATE_KEY, JSON.stringify(state));
