import { z } from './config';
import { userCard } from './cards';
import { walletView } from './economy';
import { sizedText } from './errors';
import { gamePublic } from './home';
import { capabilityName, gameManifest } from './manifest';
import { count, currency, id, idemKey, imageUrl, platform, positiveInt, queryInt, slug, timestamp, url } from './scalars';

// Launch and game tokens.

export const gameLaunch = z.object({
  game: gamePublic,
  versionId: id,
  build: z.string(),
  /** The pack's entry; its origin is the game's own origin. */
  packUrl: url,
  manifest: gameManifest,
  /** A capability is usable when granted with a value of at least 1. */
  caps: z.partialRecord(capabilityName, positiveInt),
  playerId: z.string(),
});
export type GameLaunch = z.infer<typeof gameLaunch>;

export const gameTokenReq = z.object({ gameSlug: slug, audience: z.string().min(3).max(200) });
export type GameTokenReq = z.infer<typeof gameTokenReq>;

export const gameTokenRes = z.object({ token: z.string(), expiresAt: timestamp });
export type GameTokenRes = z.infer<typeof gameTokenRes>;

export const jwks = z.object({
  keys: z.array(
    z.object({
      kty: z.literal('OKP'),
      crv: z.literal('Ed25519'),
      x: z.string(),
      kid: z.string(),
      use: z.literal('sig'),
      alg: z.literal('EdDSA'),
    }),
  ),
});
export type Jwks = z.infer<typeof jwks>;

// Play sessions.

const activeSeconds = z.int().min(0).max(120);

export const playStartReq = z.object({ gameSlug: slug, platform, clientSessionId: z.string().min(8).max(64) });
export type PlayStartReq = z.infer<typeof playStartReq>;

export const playStartRes = z.object({ playSessionId: id, beatEveryS: positiveInt });
export type PlayStartRes = z.infer<typeof playStartRes>;

export const playHeartbeatReq = z.object({ playSessionId: id, activeSeconds, visible: z.boolean() });
export type PlayHeartbeatReq = z.infer<typeof playHeartbeatReq>;

export const playEndReq = z.object({ playSessionId: id, activeSeconds });
export type PlayEndReq = z.infer<typeof playEndReq>;

// Cloud saves.

export const saveSlot = z.string().regex(/^[a-z0-9_-]{1,32}$/);
const saveEncoding = z.enum(['utf8', 'base64']);

export const saveMeta = z.object({
  title: z.string().max(80).optional(),
  progress: z.number().min(0).max(1).optional(),
  playtimeSec: count.optional(),
});
export type SaveMeta = z.infer<typeof saveMeta>;

export const saveRecord = z.object({
  slot: z.string(),
  rev: count,
  data: z.string(),
  encoding: saveEncoding,
  meta: saveMeta,
  updatedAt: timestamp,
});
export type SaveRecord = z.infer<typeof saveRecord>;

/** `record` is null for an empty slot. */
export const saveLoadRes = z.object({ record: saveRecord.nullable() });
export type SaveLoadRes = z.infer<typeof saveLoadRes>;

// The service stores at most this many characters; a longer save is refused
// as too large instead of being accepted and cut short.
export const SAVE_MAX_CHARS = 1_398_106;

export const saveWriteReq = z.object({
  data: sizedText(SAVE_MAX_CHARS),
  encoding: saveEncoding,
  /** A write against another revision than the stored one fails with REV_CONFLICT. */
  baseRev: count.optional(),
  meta: saveMeta.optional(),
});
export type SaveWriteReq = z.infer<typeof saveWriteReq>;

export const saveWriteRes = z.object({ rev: count });
export type SaveWriteRes = z.infer<typeof saveWriteRes>;

// In-game items and entitlements.

export const gameItem = z.object({
  sku: z.string(),
  kind: z.enum(['consumable', 'durable']),
  title: z.string(),
  icon: imageUrl,
  price: z.object({ currency, amount: positiveInt }),
});
export type GameItem = z.infer<typeof gameItem>;

export const gameItemList = z.object({ items: z.array(gameItem) });
export type GameItemList = z.infer<typeof gameItemList>;

export const entitlement = z.object({
  id,
  sku: z.string(),
  qty: positiveInt,
  consumed: z.boolean(),
  grantedAt: timestamp,
});
export type Entitlement = z.infer<typeof entitlement>;

export const gamePurchaseReq = z.object({ sku: z.string().max(64), idemKey });
export type GamePurchaseReq = z.infer<typeof gamePurchaseReq>;

export const gamePurchaseRes = z.object({
  status: z.enum(['ok', 'insufficient', 'pending']),
  /** Present when bought. */
  entitlement: entitlement.optional(),
  wallet: walletView,
});
export type GamePurchaseRes = z.infer<typeof gamePurchaseRes>;

export const entitlementList = z.object({ entitlements: z.array(entitlement) });
export type EntitlementList = z.infer<typeof entitlementList>;

// Per-game rewards.

export const claimReq = z.object({ rewardKey: z.string().max(48), receipt: z.string().max(1000).optional(), idemKey });
export type ClaimReq = z.infer<typeof claimReq>;

export const gameRewardGrant = z.discriminatedUnion('type', [
  z.object({ type: z.literal('coins'), amount: positiveInt }),
  z.object({ type: z.literal('gems'), amount: positiveInt }),
  z.object({ type: z.literal('item'), itemId: z.string() }),
]);
export type GameRewardGrant = z.infer<typeof gameRewardGrant>;

/** `capped`: the daily cap was reached, so less or nothing was granted. */
export const claimRes = z.object({ granted: z.array(gameRewardGrant), capped: z.boolean() });
export type ClaimRes = z.infer<typeof claimRes>;

// Leaderboards.

export const leaderboardPeriod = z.string().regex(/^(all|\d{4}-\d{2}-\d{2}|\d{4}-W\d{2})$/);
export const leaderboardId = z.string().regex(/^[a-z0-9_]{1,48}$/);

export const scoreSubmitReq = z.object({ score: z.number(), idemKey: idemKey.optional() });
export type ScoreSubmitReq = z.infer<typeof scoreSubmitReq>;

export const scoreSubmitRes = z.object({ accepted: z.boolean(), rank: positiveInt.nullable(), best: z.boolean() });
export type ScoreSubmitRes = z.infer<typeof scoreSubmitRes>;

export const leaderboardQuery = z.object({
  scope: z.enum(['global', 'daily', 'weekly']).default('global'),
  n: queryInt(1, 100).default(20),
});
export type LeaderboardQuery = z.infer<typeof leaderboardQuery>;

export const leaderboardEntry = z.object({
  rank: positiveInt,
  score: z.number(),
  /** The score formatted by the board's format. */
  display: z.string(),
  player: z.object({ name: z.string(), heroId: z.string(), isMe: z.boolean() }),
});
export type LeaderboardEntry = z.infer<typeof leaderboardEntry>;

export const leaderboardPage = z.object({ entries: z.array(leaderboardEntry) });
export type LeaderboardPage = z.infer<typeof leaderboardPage>;

// Skor points.

export const skorGameView = z.object({ player: count, game: count });
export type SkorGameView = z.infer<typeof skorGameView>;

export const skorBoardQuery = z.object({ n: queryInt(1, 100).default(50) });
export type SkorBoardQuery = z.infer<typeof skorBoardQuery>;

export const skorEntry = z.object({ rank: positiveInt, user: userCard, total: count });
export type SkorEntry = z.infer<typeof skorEntry>;

export const skorBoard = z.object({
  entries: z.array(skorEntry),
  /** Null when the caller has no session. */
  me: z.object({ rank: positiveInt.nullable(), total: count }).nullable(),
});
export type SkorBoard = z.infer<typeof skorBoard>;

// Analytics.

export const analyticsEvent = z.object({
  name: z.string().regex(/^[a-z0-9_.:]{1,48}$/),
  props: z.record(z.string(), z.union([z.string().max(200), z.number(), z.boolean()])).optional(),
  at: timestamp,
});
export type AnalyticsEvent = z.infer<typeof analyticsEvent>;

export const analyticsBatch = z.object({ events: z.array(analyticsEvent).max(50) });
export type AnalyticsBatch = z.infer<typeof analyticsBatch>;
