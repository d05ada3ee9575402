import { z } from './config';
import { gameCard, userCard } from './cards';
import { walletView } from './economy';
import { byteSize } from './errors';
import { gamePublic } from './home';
import { page, pageQuery } from './page';
import { count, gameStatus, genre, id, imageUrl, idemKey, positiveInt, queryFlag, reviewState, slug, timestamp, url } from './scalars';

// Clips.

export const clipStatus = z.enum(['uploading', 'processing', 'in_review', 'public', 'rejected', 'removed']);
export type ClipStatus = z.infer<typeof clipStatus>;

export const clipView = z.object({
  id,
  status: clipStatus,
  user: userCard,
  game: gameCard,
  title: z.string().optional(),
  /** Null until processed. */
  mediaUrl: url.nullable(),
  posterUrl: imageUrl.nullable(),
  durationS: z.number().min(0).max(120),
  likes: count,
  liked: z.boolean(),
  at: timestamp,
});
export type ClipView = z.infer<typeof clipView>;

export const clipFeedQuery = pageQuery.extend({ following: queryFlag });
export type ClipFeedQuery = z.infer<typeof clipFeedQuery>;

export const clipFeedPage = page(clipView);
export type ClipFeedPage = z.infer<typeof clipFeedPage>;

export const CLIP_MAX_BYTES = 300_000_000;
export const CLIP_MAX_SECONDS = 120;

export const clipCreateReq = z.object({
  gameSlug: slug,
  contentType: z.enum(['video/mp4', 'video/quicktime', 'video/webm']),
  bytes: byteSize(CLIP_MAX_BYTES),
  durationS: z.number().gt(0).max(CLIP_MAX_SECONDS),
  source: z.enum(['upload', 'sdk']),
});
export type ClipCreateReq = z.infer<typeof clipCreateReq>;

export const clipUploadTicket = z.object({
  clipId: id,
  uploadId: id,
  /** Bytes per part; the last part may be shorter. */
  partSize: positiveInt,
  /** Numbered from 1. */
  parts: z.array(z.object({ n: positiveInt, url })),
  expiresAt: timestamp,
});
export type ClipUploadTicket = z.infer<typeof clipUploadTicket>;

export const clipCompleteReq = z.object({
  uploadId: id,
  parts: z.array(z.object({ n: positiveInt, etag: z.string().max(200) })).min(1),
  title: z.string().trim().max(80).optional(),
});
export type ClipCompleteReq = z.infer<typeof clipCompleteReq>;

export const clipLikeState = z.object({ liked: z.boolean(), likes: count });
export type ClipLikeState = z.infer<typeof clipLikeState>;

// Make: a text prompt becomes a playable game.

export const makeMode = z.enum(['hizli', 'ultra']);
export type MakeMode = z.infer<typeof makeMode>;

/** In pipeline order, then the two failure ends. */
export const makeState = z.enum([
  'queued', 'moderating', 'building', 'testing', 'repairing', 'packaging', 'done', 'failed', 'refunded',
]);
export type MakeState = z.infer<typeof makeState>;

const finishedMakeStates: readonly MakeState[] = ['done', 'failed', 'refunded'];
/** Only these states end a job; every other one is still running. */
export const isMakeFinished = (state: MakeState): boolean => finishedMakeStates.includes(state);

export const makeCore = z.object({ id: z.string(), genre: z.string() });

export const makeEvent = z.object({
  at: timestamp,
  state: makeState,
  msg: z.string().max(500).optional(),
  progress: z.number().min(0).max(1).optional(),
  core: makeCore.optional(),
  parts: z.array(z.string()).max(16).optional(),
});
export type MakeEvent = z.infer<typeof makeEvent>;

export const makeView = z.object({
  id,
  mode: makeMode,
  prompt: z.string(),
  state: makeState,
  /** Oldest first. */
  events: z.array(makeEvent),
  gameSlug: slug.nullable(),
  versionN: positiveInt.nullable(),
  free: z.boolean(),
  createdAt: timestamp,
  finishedAt: timestamp.nullable(),
  error: z.string().optional(),
});
export type MakeView = z.infer<typeof makeView>;

export const makeList = z.object({ items: z.array(makeView) });
export type MakeList = z.infer<typeof makeList>;

export const makeQuote = z.object({
  prices: z.object({ hizli: count, ultra: count }),
  freeMakes: count,
  wallet: walletView,
  aiConsentGiven: z.boolean(),
});
export type MakeQuote = z.infer<typeof makeQuote>;

const prompt = z.string().trim().min(3).max(2000);

export const makeCreateReq = z.object({ prompt, mode: makeMode, useFree: z.boolean().default(false), idemKey });
export type MakeCreateReq = z.infer<typeof makeCreateReq>;

export const makeEditReq = z.object({ prompt, idemKey });
export type MakeEditReq = z.infer<typeof makeEditReq>;

// Uploaded games.

export const UPLOAD_MAX_BYTES = 250_000_000;

export const uploadCreateReq = z.object({
  kind: z.enum(['pack', 'icon', 'screenshot']),
  contentType: z.enum(['application/zip', 'image/png', 'image/jpeg', 'image/webp']),
  bytes: byteSize(UPLOAD_MAX_BYTES),
  sha256: z.string().regex(/^[a-f0-9]{64}$/),
  gameSlug: slug.optional(),
});
export type UploadCreateReq = z.infer<typeof uploadCreateReq>;

const gameTitle = z.string().trim().min(1).max(40);
const gameDescription = z.string().trim().max(2000);

export const uploadCompleteReq = z.object({
  uploadId: id,
  /** Absent for a new game. */
  gameSlug: slug.optional(),
  title: gameTitle,
  description: gameDescription.default(''),
  category: genre,
  iconUploadId: id,
  screenshotUploadIds: z.array(id).max(6).default([]),
});
export type UploadCompleteReq = z.infer<typeof uploadCompleteReq>;

export const reviewFinding = z.object({
  rule: z.string().max(64),
  severity: z.enum(['info', 'warn', 'block']),
  detail: z.string().max(2000),
});
export type ReviewFinding = z.infer<typeof reviewFinding>;

export const gameOwnerView = gamePublic.extend({
  status: gameStatus,
  currentVersion: z
    .object({
      n: positiveInt,
      findings: z.array(reviewFinding),
      /** Null when the automatic play test has not run. */
      test: z.object({ passed: z.boolean(), errors: z.array(z.string()), shots: z.array(url) }).nullable(),
      review: z.object({ state: reviewState, note: z.string().optional() }),
    })
    .nullable(),
  approvedVersionN: positiveInt.nullable(),
  privatePlayUrl: url.nullable(),
});
export type GameOwnerView = z.infer<typeof gameOwnerView>;

export const gameOwnerList = z.object({ items: z.array(gameOwnerView) });
export type GameOwnerList = z.infer<typeof gameOwnerList>;

export const gameMetaUpdateReq = z.strictObject({
  title: gameTitle.optional(),
  description: gameDescription.optional(),
  category: genre.optional(),
  tags: z.array(z.string().max(32)).max(10).optional(),
  iconUploadId: id.optional(),
});
export type GameMetaUpdateReq = z.infer<typeof gameMetaUpdateReq>;

// Invites.

export const inviteView = z.object({ code: z.string(), url, redeemed: count });
export type InviteView = z.infer<typeof inviteView>;

export const inviteRedeemReq = z.object({ code: z.string().regex(/^[A-Z0-9]{6,10}$/) });
export type InviteRedeemReq = z.infer<typeof inviteRedeemReq>;
