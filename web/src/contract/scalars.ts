import { z } from './config';

/** Opaque record id. */
export const id = z.string().min(1).max(64);
/** Names a game. */
export const slug = z.string().regex(/^[a-z0-9](?:[a-z0-9-]{1,30}[a-z0-9])$/);
/** Names a user in paths and records. */
export const handle = z.string().regex(/^[a-z0-9_]{3,20}$/);
/** Milliseconds since the Unix epoch (UTC). */
export const timestamp = z.int().nonnegative();
/** A calendar date, "YYYY-MM-DD". */
export const localDate = z.string().regex(/^\d{4}-\d{2}-\d{2}$/);
export const count = z.int().nonnegative();
export const positiveInt = z.int().positive();
export const idemKey = z.string().min(8).max(160);
export const commandId = z.uuid();
export const deviceId = z.string().min(8).max(128);
/** An IANA time-zone name. */
export const timeZone = z.string().max(64);

// Server and game URLs end up in links, images, frames and checkout, so only
// web schemes are accepted: `javascript:` or `data:` would run or smuggle content.
export const url = z.url({ protocol: /^https?$/ });
/** The realtime channel's address. */
export const wsUrl = z.url({ protocol: /^wss?$/ });

// A leading "//" or "/\" is read by browsers as another host, and control
// characters can split or hide parts of the path.
export const isSafeSitePath = (value: string): boolean =>
  value.startsWith('/') && !/^\/[/\\]/.test(value) && !/[\u0000-\u001f\u007f]/.test(value);

/** A path on the platform origin, at most `max` characters. */
export const sitePath = (max: number) =>
  z.string().max(max).refine(isSafeSitePath, { message: 'must be a path on this site, starting with a single "/"' });

// Pictures may also be the client's own bundled files, addressed from the page's
// root ("/assets/..."), since the page origin differs between browser and shell.
/** An image address: an absolute http(s) URL or a safe root-relative path. */
export const imageUrl = z.union([url, sitePath(2048)]);

/** Any JSON value. */
export const json = z.json();
/** An object of string to any JSON. */
export const jsonObject = z.record(z.string(), z.json());

export const locale = z.enum(['en', 'tr', 'de', 'fr', 'es', 'pt-BR', 'ru', 'ja', 'ko', 'zh-Hans']);
/** A language tag used as a map key (not restricted to the offered locales). */
export const localeTag = z.string().min(2).max(10);
export const platform = z.enum(['web', 'ios', 'android', 'desktop']);
export const ageBand = z.enum(['u16', '16-17', '18+', 'unknown']);
export const gameKind = z.enum(['studio', 'made', 'uploaded']);
export const genre = z.enum([
  'action', 'arcade', 'adventure', 'puzzle', 'runner', 'platformer', 'shooter', 'racing', 'sports', 'strategy',
  'simulation', 'rpg', 'casual', 'idle', 'word', 'card', 'music', 'sandbox', 'party',
]);
export const ageRating = z.enum(['4+', '9+', '13+', '16+', '18+']);
export const notificationKind = z.enum([
  'game_ready', 'game_review', 'message', 'follow', 'daily_reward', 'clip_review', 'marketing',
]);
export const staffRole = z.enum(['admin', 'moderator', 'finance', 'support']);
export const identityProvider = z.enum(['guest', 'gamecenter', 'playgames', 'steam', 'apple', 'google']);
export const reviewState = z.enum(['pending', 'approved', 'rejected']);
export const gameStatus = z.enum(['private', 'in_review', 'approved', 'rejected', 'disabled']);
export const reportTargetType = z.enum(['user', 'clip', 'game', 'message', 'make']);
export const reportReason = z.enum([
  'spam', 'harassment', 'hate', 'sexual', 'violence', 'self_harm', 'child_safety', 'ip', 'cheating', 'other',
]);
export const orientation = z.enum(['portrait', 'landscape', 'any']);
/** A hero, a mount or a cape. */
export const itemId = z.string().regex(/^(hero_[a-z]+|mount_[a-z_]+|cape_[a-z_]+)$/);
export const currency = z.enum(['coins', 'gems']);

/** A text per language; "en" is the fallback every reader relies on. */
export const localizedText = z
  .record(localeTag, z.string().max(4000))
  .refine((texts) => typeof texts.en === 'string' && texts.en.length > 0, { message: 'en is required' });

// Query strings carry text: numbers are read back as numbers, and a boolean flag
// is only "true" or "false" (coercion would read "false" as true).
export const queryInt = (min: number, max: number) => z.coerce.number().pipe(z.int().min(min).max(max));
export const queryFlag = z
  .union([z.boolean(), z.enum(['true', 'false']).transform((value) => value === 'true')])
  .default(false);

export type Id = z.infer<typeof id>;
export type Slug = z.infer<typeof slug>;
export type Handle = z.infer<typeof handle>;
export type Timestamp = z.infer<typeof timestamp>;
export type LocalDate = z.infer<typeof localDate>;
export type Url = z.infer<typeof url>;
export type ImageUrl = z.infer<typeof imageUrl>;
export type Locale = z.infer<typeof locale>;
export type Platform = z.infer<typeof platform>;
export type AgeBand = z.infer<typeof ageBand>;
export type GameKind = z.infer<typeof gameKind>;
export type Genre = z.infer<typeof genre>;
export type AgeRating = z.infer<typeof ageRating>;
export type NotificationKind = z.infer<typeof notificationKind>;
export type StaffRole = z.infer<typeof staffRole>;
export type IdentityProvider = z.infer<typeof identityProvider>;
export type ReviewState = z.infer<typeof reviewState>;
export type GameStatus = z.infer<typeof gameStatus>;
export type ReportTargetType = z.infer<typeof reportTargetType>;
export type ReportReason = z.infer<typeof reportReason>;
export type Orientation = z.infer<typeof orientation>;
export type ItemId = z.infer<typeof itemId>;
export type Currency = z.infer<typeof currency>;
export type LocalizedText = z.infer<typeof localizedText>;
export type Json = z.infer<typeof json>;
