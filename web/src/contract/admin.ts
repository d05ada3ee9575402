import { z } from './config';
import { gameCard, userCard } from './cards';
import { gameOwnerView, makeMode, reviewFinding } from './content';
import { coinsMoveFree, coinsMoveFreeIssue, ledgerEntry, ledgerEntryFields, walletView } from './economy';
import { page, pageQuery } from './page';
import {
  ageBand, ageRating, commandId, count, gameKind, gameStatus, genre, handle, id, identityProvider, json, jsonObject,
  localDate, orientation, positiveInt, reportReason, reportTargetType, reviewState, staffRole, timestamp, url,
} from './scalars';

const note = z.string().max(1000).default('');
const reason = z.string().max(200).default('');
const searchText = z.string().trim().max(64).default('');

// Staff session and the authenticator step.

export const adminMe = z.object({ id, handle, roles: z.array(staffRole), totpVerified: z.boolean() });
export type AdminMe = z.infer<typeof adminMe>;

export const totpVerifyReq = z.object({ code: z.string().regex(/^\d{6}$/) });
export type TotpVerifyReq = z.infer<typeof totpVerifyReq>;

export const totpEnrolRes = z.object({ secret: z.string(), otpauthUri: z.string() });
export type TotpEnrolRes = z.infer<typeof totpEnrolRes>;

// Dashboard.

export const adminInsights = z.object({
  players: z.object({ total: count, dau: count, wau: count }),
  makes: z.object({ today: count, failed: count }),
  reviewQueue: z.object({ pending: count, overdue: count }),
  reports: z.object({ open: count, overdue: count }),
  revenue: z.object({ todayUsdCents: count }),
  aiSpend: z.object({ todayUsd: z.number().nonnegative() }),
});
export type AdminInsights = z.infer<typeof adminInsights>;

// Review queue.

export const reviewKind = z.enum(['make', 'upload', 'edit', 'clip', 'photo']);
export type ReviewKind = z.infer<typeof reviewKind>;

export const reviewQueueQuery = pageQuery.extend({ kind: z.union([reviewKind, z.literal('all')]).default('all') });
export type ReviewQueueQuery = z.infer<typeof reviewQueueQuery>;

export const reviewItem = z.object({
  kind: reviewKind,
  id,
  title: z.string(),
  owner: userCard,
  createdAt: timestamp,
  dueAt: timestamp,
  findings: z.array(reviewFinding),
  previewUrl: url.nullable(),
  shots: z.array(url),
  state: reviewState,
  mode: makeMode.optional(),
  version: positiveInt.optional(),
  /** What the automatic classifier proposes. */
  ai: z
    .object({ category: genre, age: ageRating, orientation, input: z.string().max(16).optional() })
    .optional(),
  maker: z.object({ published: count, rejected: count, reports: count, accountDays: count }).optional(),
});
export type ReviewItem = z.infer<typeof reviewItem>;

export const reviewQueue = page(reviewItem);
export type ReviewQueue = z.infer<typeof reviewQueue>;

export const reviewDecisionReq = z.object({
  decision: z.enum(['approve', 'reject']),
  note,
  ageRating: ageRating.optional(),
  category: genre.optional(),
  commandId,
});
export type ReviewDecisionReq = z.infer<typeof reviewDecisionReq>;

// Reports.

export const reportState = z.enum(['open', 'assigned', 'resolved', 'dismissed']);
export type ReportState = z.infer<typeof reportState>;

export const reportQuery = pageQuery.extend({ state: z.union([reportState, z.literal('all')]).default('open') });
export type ReportQuery = z.infer<typeof reportQuery>;

export const reportView = z.object({
  id,
  target: z.object({ type: reportTargetType, id }),
  reason: reportReason,
  text: z.string(),
  state: reportState,
  dueAt: timestamp,
  reporter: userCard,
  createdAt: timestamp,
  /** How many reports the same target has. */
  count: count.optional(),
});
export type ReportView = z.infer<typeof reportView>;

export const reportPage = page(reportView);
export type ReportPage = z.infer<typeof reportPage>;

export const reportActionReq = z.object({
  action: z.enum(['dismiss', 'remove_content', 'warn', 'mute', 'ban', 'assign', 'child_safety']),
  note,
  commandId,
});
export type ReportActionReq = z.infer<typeof reportActionReq>;

// Takedowns on a rights holder's notice.

const takedownTargetType = z.enum(['game', 'clip']);

export const takedownCreateReq = z.object({
  target: z.object({ type: takedownTargetType, id }),
  claimant: z.string().trim().min(1).max(300),
  work: z.string().trim().min(1).max(1000),
  noticeRef: z.string().trim().max(200).default(''),
  commandId,
});
export type TakedownCreateReq = z.infer<typeof takedownCreateReq>;

export const takedownRestoreReq = z.object({ note, commandId });
export type TakedownRestoreReq = z.infer<typeof takedownRestoreReq>;

export const takedownView = z.object({
  id,
  target: z.object({ type: takedownTargetType, id, label: z.string() }),
  owner: userCard,
  claimant: z.string(),
  work: z.string(),
  noticeRef: z.string(),
  state: z.enum(['active', 'restored']),
  createdBy: z.string(),
  createdAt: timestamp,
  restoredAt: timestamp.optional(),
  restoredBy: z.string().optional(),
  restoreNote: z.string().optional(),
  strikes: count,
  /** Restoring does not lift a ban. */
  ownerBanned: z.boolean(),
});
export type TakedownView = z.infer<typeof takedownView>;

export const takedownQuery = pageQuery;
export type TakedownQuery = z.infer<typeof takedownQuery>;

export const takedownPage = page(takedownView);
export type TakedownPage = z.infer<typeof takedownPage>;

// Child-safety cases.

export const safetyCaseQuery = pageQuery.extend({ state: z.enum(['open', 'filed', 'all']).default('all') });
export type SafetyCaseQuery = z.infer<typeof safetyCaseQuery>;

export const safetyFiledReq = z.object({ cyberTipId: z.string().trim().min(1).max(64), commandId });
export type SafetyFiledReq = z.infer<typeof safetyFiledReq>;

export const safetyCaseView = z.object({
  id,
  reportId: id,
  target: z.object({ type: reportTargetType, id }),
  ownerId: id.nullable(),
  ownerHandle: z.string().nullable(),
  evidence: jsonObject,
  state: z.enum(['open', 'filed']),
  cyberTipId: z.string().optional(),
  filedBy: z.string().optional(),
  filedAt: timestamp.optional(),
  holdUntil: timestamp,
  daysLeft: count,
  createdBy: z.string(),
  createdAt: timestamp,
});
export type SafetyCaseView = z.infer<typeof safetyCaseView>;

export const safetyCasePage = page(safetyCaseView);
export type SafetyCasePage = z.infer<typeof safetyCasePage>;

// Player files.

export const adminUserQuery = pageQuery.extend({ q: searchText });
export type AdminUserQuery = z.infer<typeof adminUserQuery>;

export const adminUserSummary = z.object({
  id,
  handle,
  displayName: z.string(),
  isGuest: z.boolean(),
  roles: z.array(staffRole),
  banned: z.boolean(),
  muted: z.boolean(),
  createdAt: timestamp,
});
export type AdminUserSummary = z.infer<typeof adminUserSummary>;

export const adminUserPage = page(adminUserSummary);
export type AdminUserPage = z.infer<typeof adminUserPage>;

export const adminUserFile = z.object({
  user: adminUserSummary,
  identities: z.array(z.object({ provider: identityProvider, subject: z.string(), linkedAt: timestamp })),
  wallet: walletView,
  recentLedger: z.array(ledgerEntry),
  reports: z.array(reportView),
  games: z.array(gameCard),
  ageBand,
  country: z.string(),
});
export type AdminUserFile = z.infer<typeof adminUserFile>;

/** A null `until` bans without end. */
export const banReq = z.object({ reason, until: timestamp.nullable(), commandId });
export type BanReq = z.infer<typeof banReq>;

export const muteReq = z.object({ reason, until: timestamp, commandId });
export type MuteReq = z.infer<typeof muteReq>;

export const adminNoteReq = z.object({ note, commandId });
export type AdminNoteReq = z.infer<typeof adminNoteReq>;

/** Everything held about the player. */
export const accountExport = jsonObject;
export type AccountExport = z.infer<typeof accountExport>;

// AI spending.

export const aiSpendQuery = z.object({
  from: localDate,
  to: localDate,
  groupBy: z.enum(['day', 'user', 'job', 'model', 'mode']).default('day'),
});
export type AiSpendQuery = z.infer<typeof aiSpendQuery>;

const usd = z.number().nonnegative();
const share = z.number().min(0).max(1);

export const aiSpendReport = z.object({
  rows: z.array(z.object({ key: z.string(), usd, jobs: count, tokensIn: count, tokensOut: count })),
  totalUsd: usd,
  budget: z.object({ dailyUsd: usd, ultraStopShare: share, tripped: z.boolean() }),
  today: z.object({ usd, last7Usd: usd, ultraStopUsd: usd, ultraStopped: z.boolean() }),
});
export type AiSpendReport = z.infer<typeof aiSpendReport>;

export const aiBudgetReq = z.object({ dailyUsd: z.number().gt(0).max(10_000), ultraStopShare: share, commandId });
export type AiBudgetReq = z.infer<typeof aiBudgetReq>;

// Ledger and audit.

export const adminLedgerQuery = pageQuery.extend({ userId: id.optional() });
export type AdminLedgerQuery = z.infer<typeof adminLedgerQuery>;

export const adminLedgerEntry = z
  .object({ ...ledgerEntryFields, userId: id, actor: z.string() })
  .refine(coinsMoveFree, coinsMoveFreeIssue);
export type AdminLedgerEntry = z.infer<typeof adminLedgerEntry>;

export const adminLedgerPage = page(adminLedgerEntry);
export type AdminLedgerPage = z.infer<typeof adminLedgerPage>;

export const auditQuery = pageQuery.extend({
  actor: z.string().max(64).optional(),
  action: z.string().max(64).optional(),
});
export type AuditQuery = z.infer<typeof auditQuery>;

export const auditEntry = z.object({
  id,
  actor: z.string(),
  action: z.string(),
  target: z.object({ type: z.string(), id: z.string() }),
  before: json,
  after: json,
  ip: z.string(),
  at: timestamp,
});
export type AuditEntry = z.infer<typeof auditEntry>;

export const auditPage = page(auditEntry);
export type AuditPage = z.infer<typeof auditPage>;

// Games and the kill switch.

export const adminGameQuery = pageQuery.extend({
  status: gameStatus.optional(),
  kind: gameKind.optional(),
  q: searchText,
});
export type AdminGameQuery = z.infer<typeof adminGameQuery>;

export const adminGamePage = page(gameOwnerView);
export type AdminGamePage = z.infer<typeof adminGamePage>;

/** `disabled` true switches the game off; it then fails to launch with GAME_DISABLED. */
export const killSwitchReq = z.object({ disabled: z.boolean(), reason, commandId });
export type KillSwitchReq = z.infer<typeof killSwitchReq>;

// Requests for missing game cores.

export const coreRequest = z.object({
  id,
  missingMechanic: z.string(),
  prompt: z.string(),
  count: positiveInt,
  state: z.enum(['open', 'planned', 'done', 'dismissed']),
});
export type CoreRequest = z.infer<typeof coreRequest>;

export const coreRequestList = z.object({ items: z.array(coreRequest) });
export type CoreRequestList = z.infer<typeof coreRequestList>;

// Feature flags.

export const flagKey = z.string().regex(/^[a-z0-9_.:-]{2,64}$/);
const flagScope = z.enum(['global', 'platform', 'game']);

export const flagView = z.object({
  key: z.string(),
  value: json,
  scope: flagScope,
  /** The platform or game slug the value applies to. */
  scopeId: z.string().nullable(),
  updatedAt: timestamp,
  updatedBy: z.string(),
});
export type FlagView = z.infer<typeof flagView>;

export const flagList = z.object({ items: z.array(flagView) });
export type FlagList = z.infer<typeof flagList>;

export const flagSetReq = z.object({
  value: json,
  scope: flagScope.default('global'),
  scopeId: z.string().max(64).nullable().default(null),
  commandId,
});
export type FlagSetReq = z.infer<typeof flagSetReq>;
