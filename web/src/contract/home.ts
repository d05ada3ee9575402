import { z } from './config';
import { gameCard, userCard } from './cards';
import { gemPack, rewardLadder, rewardState, walletView } from './economy';
import { authSession, heroList, me } from './identity';
import { page, pageQuery } from './page';
import {
  ageRating, count, gameKind, genre, imageUrl, jsonObject, locale, localeTag, localizedText, orientation, sitePath, slug, url,
} from './scalars';

// Health and configuration.

export const ok = z.object({ ok: z.literal(true) });
export type Ok = z.infer<typeof ok>;

export const health = z.object({
  ok: z.boolean(),
  version: z.string(),
  build: z.number(),
  revision: z.string(),
  uptimeS: z.number(),
  web: z.boolean(),
  /** Null when not checked. */
  mongo: z.boolean().nullable(),
  redis: z.boolean().nullable(),
});
export type Health = z.infer<typeof health>;

export const clientConfig = z.object({
  /** `flags.events` is true while a live event runs. */
  flags: jsonObject,
  rewardLadder,
  gemPacks: z.array(gemPack),
  makePrices: z.object({ hizli: count, ultra: count }),
  locales: z.array(locale),
  minNativeBuild: count.optional(),
});
export type ClientConfig = z.infer<typeof clientConfig>;

// The player's honeycomb.

export const petekCell = z.object({
  slot: count,
  kind: z.enum(['game', 'mystery']),
  /** Only on a "game" cell. */
  game: gameCard.optional(),
});
export type PetekCell = z.infer<typeof petekCell>;

export const petekView = z.object({ version: count, cells: z.array(petekCell) });
export type PetekView = z.infer<typeof petekView>;

export const petekEditReq = z.strictObject({
  remove: z.array(slug).max(100).optional(),
  pin: z.array(slug).max(100).optional(),
  order: z.array(slug).max(200).optional(),
});
export type PetekEditReq = z.infer<typeof petekEditReq>;

// Games.

export const gamePublic = z.object({
  slug,
  kind: gameKind,
  title: localizedText,
  description: localizedText,
  category: genre,
  tags: z.array(z.string()),
  ageRating,
  orientation,
  iconUrl: imageUrl.nullable(),
  verified: z.boolean(),
  owner: userCard,
  stats: z.object({ plays: count, players: count }),
  madeWithAi: z.boolean(),
});
export type GamePublic = z.infer<typeof gamePublic>;

export const gameList = page(gameCard);
export type GameList = z.infer<typeof gameList>;

export const gameListQuery = pageQuery.extend({ category: genre.optional() });
export type GameListQuery = z.infer<typeof gameListQuery>;

export const gameCategory = z.object({ id: genre, games: z.array(gameCard) });
export type GameCategory = z.infer<typeof gameCategory>;

export const categoryList = z.object({ categories: z.array(gameCategory) });
export type CategoryList = z.infer<typeof categoryList>;

// Everything the home screen needs in one call; a part that could not be
// produced is null and its reason is in `errors`.

export const bootstrapRes = z.object({
  me: me.nullable(),
  wallet: walletView.nullable(),
  petek: petekView.nullable(),
  games: gameList.nullable(),
  rewards: rewardState.nullable(),
  config: clientConfig.nullable(),
  heroes: heroList.nullable(),
  errors: z.record(z.string(), z.string()),
});
export type BootstrapRes = z.infer<typeof bootstrapRes>;

/** A guest sign-in also carries the bootstrap record when the query asked for it. */
export const authGuestSession = authSession.extend({ bootstrap: bootstrapRes.optional() });
export type AuthGuestSession = z.infer<typeof authGuestSession>;

// Page-head data for crawlers.

export const seoHeadQuery = z.object({ path: sitePath(300), locale: locale.optional() });
export type SeoHeadQuery = z.infer<typeof seoHeadQuery>;

export const seoHead = z.object({
  title: z.string().max(70),
  description: z.string().max(200),
  canonical: url,
  ogImage: url,
  robots: z.string(),
  alternates: z.record(localeTag, url),
  jsonLd: z.array(jsonObject),
});
export type SeoHead = z.infer<typeof seoHead>;

// Mobile over-the-air updates.

export const otaVersion = z.string().max(32).regex(/^\d+(\.\d+)*$/);
export const otaFingerprint = z.string().regex(/^[a-f0-9]{16,64}$/);
export const otaHash = z.string().regex(/^[a-f0-9]{64}$/);
export const otaChannel = z.string().regex(/^[a-z0-9_-]{1,32}$/);
export const nativeVersion = z.string().trim().regex(/^[0-9A-Za-z.+-]{1,32}$/);
/** The running web bundle: "builtin" for the one shipped inside the container. */
const bundleVersion = z.union([otaVersion, z.literal('builtin')]).nullable();
const otaPlatform = z.enum(['ios', 'android']);

export const otaCheckReq = z.strictObject({
  platform: otaPlatform,
  nativeVersion,
  bundleVersion: bundleVersion.optional(),
  fingerprint: otaFingerprint.optional(),
  webHash: otaHash.optional(),
  channel: otaChannel.optional(),
});
export type OtaCheckReq = z.infer<typeof otaCheckReq>;

export const otaCheckRes = z.discriminatedUnion('status', [
  z.object({ status: z.literal('none') }),
  z.object({ status: z.literal('blocked') }),
  z.object({
    status: z.literal('update'),
    version: otaVersion,
    url: z.string(),
    checksum: otaHash,
    fingerprint: otaFingerprint,
    manifest: z.array(z.object({ file_name: z.string(), file_hash: otaHash, download_url: z.string() })).optional(),
  }),
]);
export type OtaCheckRes = z.infer<typeof otaCheckRes>;

export const otaReportReq = z.strictObject({
  platform: otaPlatform,
  nativeVersion,
  bundleVersion,
  fingerprint: otaFingerprint.optional(),
  webHash: otaHash.optional(),
  offered: otaVersion.optional(),
  step: z.enum(['check', 'download', 'set', 'stall']),
  reason: z.enum(['network', 'storage', 'server']),
  message: z.string().max(300),
  code: z.string().max(64).optional(),
  ms: z.int().min(0).max(3_600_000),
});
export type OtaReportReq = z.infer<typeof otaReportReq>;
