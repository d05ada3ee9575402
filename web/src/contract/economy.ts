import { z } from './config';
import { page, pageQuery } from './page';
import { count, id, itemId, localDate, positiveInt, sitePath, slug, timeZone, timestamp, url } from './scalars';

// Wallet.

export const walletView = z.object({
  coins: count,
  /** Paid and free together. */
  gems: count,
  gemsPaid: count,
  gemsFree: count,
  firstPurchaseBonus: z.boolean(),
});
export type WalletView = z.infer<typeof walletView>;

export const ledgerReason = z.enum([
  'iap', 'stripe', 'reward', 'ad', 'make_hold', 'make_capture', 'make_release', 'purchase', 'admin_adjust', 'refund',
]);
export type LedgerReason = z.infer<typeof ledgerReason>;

export const ledgerEntryFields = {
  id,
  currency: z.enum(['gem', 'coin']),
  bucket: z.enum(['paid', 'free']),
  delta: z.int(),
  balanceAfter: count,
  reason: ledgerReason,
  ref: z.object({ type: z.string(), id: z.string() }),
  at: timestamp,
};

/** Coins have no paid balance: they always move in the "free" bucket. */
export const coinsMoveFree = (entry: { currency: 'gem' | 'coin'; bucket: 'paid' | 'free' }) =>
  entry.currency === 'gem' || entry.bucket === 'free';
export const coinsMoveFreeIssue = { message: 'coins always move in the free bucket', path: ['bucket'] };

export const ledgerEntry = z.object(ledgerEntryFields).refine(coinsMoveFree, coinsMoveFreeIssue);
export type LedgerEntry = z.infer<typeof ledgerEntry>;

/** Newest first. */
export const ledgerPage = page(ledgerEntry);
export type LedgerPage = z.infer<typeof ledgerPage>;
export const ledgerQuery = pageQuery;
export type LedgerQuery = z.infer<typeof ledgerQuery>;

// Gem store.

/** The store product prefix (a reverse-domain setting), ".gems_", then digits. */
export const gemPackId = z.string().regex(/^[A-Za-z0-9_-]+(?:\.[A-Za-z0-9_-]+)*\.gems_\d+$/);

export const gemPack = z.object({
  id: gemPackId,
  gems: positiveInt,
  priceUsdCents: positiveInt,
  bonusPct: z.int().min(0).max(100),
  badge: z.enum(['popular', 'best_value']).nullable(),
});
export type GemPack = z.infer<typeof gemPack>;

export const gemPackList = z.object({ packs: z.array(gemPack), firstPurchaseMultiplier: positiveInt });
export type GemPackList = z.infer<typeof gemPackList>;

const productId = z.string().max(100);

export const iapAppleReq = z.object({ productId, signedTransaction: z.string().min(16).max(20000) });
export type IapAppleReq = z.infer<typeof iapAppleReq>;

export const iapGoogleReq = z.object({
  productId,
  purchaseToken: z.string().min(16).max(4096),
  orderId: z.string().max(200).optional(),
});
export type IapGoogleReq = z.infer<typeof iapGoogleReq>;

/** An Apple signed transaction, or a Google purchase. */
export const restoreTransaction = z.union([
  z.string().max(20000),
  z.object({ productId, token: z.string().min(8).max(4096) }),
]);
export type RestoreTransaction = z.infer<typeof restoreTransaction>;

export const iapRestoreReq = z.object({
  store: z.enum(['apple', 'google']),
  transactions: z.array(restoreTransaction).max(100),
});
export type IapRestoreReq = z.infer<typeof iapRestoreReq>;

export const purchaseGrant = z.object({
  purchaseId: id,
  productId: z.string(),
  gems: count,
  bonusGems: count,
  status: z.enum(['granted', 'refunded', 'revoked']),
  wallet: walletView,
});
export type PurchaseGrant = z.infer<typeof purchaseGrant>;

export const purchaseGrantList = z.object({ grants: z.array(purchaseGrant) });
export type PurchaseGrantList = z.infer<typeof purchaseGrantList>;

/** The return paths stay on the platform origin. */
export const stripeCheckoutReq = z.object({ packId: gemPackId, successPath: sitePath(200), cancelPath: sitePath(200) });
export type StripeCheckoutReq = z.infer<typeof stripeCheckoutReq>;

export const stripeCheckoutRes = z.object({ url });
export type StripeCheckoutRes = z.infer<typeof stripeCheckoutRes>;

// Reward ladder, daily rewards and missions.

export const rewardGrant = z.discriminatedUnion('type', [
  z.object({ type: z.literal('coins'), amount: positiveInt }),
  z.object({ type: z.literal('gems'), amount: positiveInt }),
  z.object({ type: z.literal('item'), itemId }),
  z.object({ type: z.literal('hero_choice') }),
]);
export type RewardGrant = z.infer<typeof rewardGrant>;

export const LADDER_DAYS = 30;

const grantsOnTwoDays = (days: RewardGrant[][]): boolean => {
  const dayOf = new Map<string, number>();
  return days.some((grants, day) =>
    grants.some((grant) => {
      if (grant.type !== 'item') return false;
      const first = dayOf.get(grant.itemId) ?? day;
      dayOf.set(grant.itemId, first);
      return first !== day;
    }),
  );
};

export const rewardLadder = z
  .object({
    version: positiveInt,
    days: z.array(z.array(rewardGrant).min(1)).length(LADDER_DAYS),
    firstOpen: z.array(rewardGrant).min(1),
    missedDay: z.enum(['reset', 'keep']),
    afterLast: z.literal('restart'),
    /** Coins granted instead of an item the player already owns. */
    duplicateCoins: count,
  })
  .refine((ladder) => !grantsOnTwoDays(ladder.days), { message: 'an item appears on two days', path: ['days'] });
export type RewardLadder = z.infer<typeof rewardLadder>;

const ladderDay = z.int().min(0).max(LADDER_DAYS);

export const rewardState = z.object({
  ladder: rewardLadder,
  day: ladderDay,
  claimedToday: z.boolean(),
  nextAt: timestamp,
  firstOpenClaimed: z.boolean(),
});
export type RewardState = z.infer<typeof rewardState>;

export const dailyClaimReq = z.object({ tz: timeZone, localDate });
export type DailyClaimReq = z.infer<typeof dailyClaimReq>;

export const rewardClaimRes = z.object({ granted: z.array(rewardGrant), day: ladderDay, wallet: walletView });
export type RewardClaimRes = z.infer<typeof rewardClaimRes>;

export const missionView = z.object({
  id,
  title: z.string(),
  progress: count,
  target: positiveInt,
  reward: rewardGrant,
  claimed: z.boolean(),
  endsAt: timestamp,
});
export type MissionView = z.infer<typeof missionView>;

export const missionList = z.object({ items: z.array(missionView) });
export type MissionList = z.infer<typeof missionList>;

// Rewarded ads: start, complete (the network confirms), redeem (receipt to coins).

export const adNetwork = z.enum(['levelplay', 'applixir']);

export const adStartReq = z.object({ placement: z.string().max(48), gameSlug: slug.optional(), network: adNetwork });
export type AdStartReq = z.infer<typeof adStartReq>;

export const adStartRes = z.object({
  adSessionId: id,
  allowed: z.boolean(),
  reason: z.enum(['capped', 'disabled', 'unapproved_game', 'consent']).optional(),
  remainingToday: count,
});
export type AdStartRes = z.infer<typeof adStartRes>;

export const adCompleteReq = z.object({
  adSessionId: id,
  network: adNetwork,
  networkReceipt: z.string().max(4000).optional(),
});
export type AdCompleteReq = z.infer<typeof adCompleteReq>;

export const adReceipt = z.object({ receipt: z.string(), coins: count });
export type AdReceipt = z.infer<typeof adReceipt>;

export const adRedeemReq = z.object({ receipt: z.string().min(8).max(1000) });
export type AdRedeemReq = z.infer<typeof adRedeemReq>;

export const adRedeemRes = z.object({ coins: count, wallet: walletView });
export type AdRedeemRes = z.infer<typeof adRedeemRes>;
