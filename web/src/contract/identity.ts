import { z } from './config';
import { gameCard, userCard } from './cards';
import { byteSize } from './errors';
import { page, pageQuery } from './page';
import {
  ageBand, count, deviceId, handle, id, identityProvider, imageUrl, itemId, locale, platform, positiveInt, slug, staffRole,
  timeZone, timestamp, url,
} from './scalars';

// Sign-in requests: every one carries the installation's device id.

export const authGuestReq = z.object({ deviceId, platform, locale: locale.optional(), tz: timeZone.optional() });
export type AuthGuestReq = z.infer<typeof authGuestReq>;

export const authGuestQuery = z.object({ bootstrap: z.literal('1').optional() });
export type AuthGuestQuery = z.infer<typeof authGuestQuery>;

export const authGameCenterReq = z.object({
  deviceId,
  teamPlayerId: z.string().max(128),
  bundleId: z.string().max(128),
  publicKeyUrl: url,
  signature: z.string().max(4096),
  salt: z.string().max(512),
  timestamp: count,
});
export type AuthGameCenterReq = z.infer<typeof authGameCenterReq>;

export const authPlayGamesReq = z.object({ deviceId, serverAuthCode: z.string().min(8).max(2048) });
export type AuthPlayGamesReq = z.infer<typeof authPlayGamesReq>;

export const authSteamReq = z.object({ deviceId, ticket: z.string().regex(/^[0-9a-fA-F]{16,4096}$/) });
export type AuthSteamReq = z.infer<typeof authSteamReq>;

const idToken = z.string().min(16).max(8192);
const nonce = z.string().max(200).optional();

export const authOAuthReq = z.object({ deviceId, platform, idToken, nonce });
export type AuthOAuthReq = z.infer<typeof authOAuthReq>;

export const authRefreshReq = z.object({ deviceId, refreshToken: z.string().min(16).max(512) });
export type AuthRefreshReq = z.infer<typeof authRefreshReq>;

export const authLinkReq = z.object({ provider: z.enum(['apple', 'google']), idToken, nonce });
export type AuthLinkReq = z.infer<typeof authLinkReq>;

// The player's own account.

export const kunye = z.object({
  title: z.string().max(40),
  badges: z.array(z.string().max(32)).max(24),
  since: timestamp,
  favGames: z.array(slug).max(3),
});
export type Kunye = z.infer<typeof kunye>;

export const me = z.object({
  id,
  handle,
  displayName: z.string(),
  ageBand,
  birthYearSet: z.boolean(),
  locale,
  country: z.string().length(2),
  roles: z.array(staffRole),
  heroId: z.string(),
  avatar: z.object({
    head: z.string(),
    top: z.string(),
    photoUrl: imageUrl.optional(),
    photoState: z.enum(['none', 'in_review', 'approved', 'rejected']),
  }),
  kunye,
  isGuest: z.boolean(),
  freeMakes: count,
  consents: z.object({ tos: z.boolean(), ai: z.boolean() }),
  identities: z.array(identityProvider),
  profilePublic: z.boolean(),
  createdAt: timestamp,
});
export type Me = z.infer<typeof me>;

export const authSession = z.object({
  accessToken: z.string(),
  refreshToken: z.string(),
  expiresAt: timestamp,
  user: me,
});
export type AuthSession = z.infer<typeof authSession>;

export const meUpdateReq = z.strictObject({
  handle: handle.optional(),
  displayName: z.string().trim().min(1).max(32).optional(),
  locale: locale.optional(),
  kunye: z
    .strictObject({
      title: z.string().trim().max(40).optional(),
      favGames: z.array(slug).max(3).optional(),
    })
    .optional(),
  profilePublic: z.boolean().optional(),
});
export type MeUpdateReq = z.infer<typeof meUpdateReq>;

export const birthYearReq = z.object({ birthYear: z.int().min(1900).max(2100) });
export type BirthYearReq = z.infer<typeof birthYearReq>;

export const consentReq = z.object({ kind: z.enum(['tos', 'ai']) });
export type ConsentReq = z.infer<typeof consentReq>;

export const deleteAccountReq = z.object({ confirm: z.literal('DELETE'), acknowledgeGemForfeit: z.literal(true) });
export type DeleteAccountReq = z.infer<typeof deleteAccountReq>;

// Other players.

export const profile = userCard.extend({
  kunye,
  followers: count,
  following: count,
  /** Absent for a caller without a session. */
  isFollowing: z.boolean().optional(),
  followsYou: z.boolean().optional(),
  games: z.array(gameCard),
  skor: count,
});
export type Profile = z.infer<typeof profile>;

export const followState = z.object({ following: z.boolean(), followsYou: z.boolean(), mutual: z.boolean() });
export type FollowState = z.infer<typeof followState>;

export const userList = page(userCard);
export type UserList = z.infer<typeof userList>;
export const userListQuery = pageQuery;
export type UserListQuery = z.infer<typeof userListQuery>;

// Heroes, photo, mount and inventory.

export const heroView = z.object({ id: z.string(), head: imageUrl, top: imageUrl, portraitUrl: imageUrl });
export type HeroView = z.infer<typeof heroView>;

export const heroList = z.object({ heroes: z.array(heroView) });
export type HeroList = z.infer<typeof heroList>;

export const heroPickReq = z.object({ heroId: z.string().max(32) });
export type HeroPickReq = z.infer<typeof heroPickReq>;

export const PHOTO_MAX_BYTES = 8_000_000;
export const photoUploadReq = z.object({
  contentType: z.enum(['image/jpeg', 'image/png', 'image/webp']),
  bytes: byteSize(PHOTO_MAX_BYTES),
});
export type PhotoUploadReq = z.infer<typeof photoUploadReq>;

export const uploadTicket = z.object({
  uploadId: id,
  method: z.enum(['PUT', 'POST']),
  url,
  headers: z.record(z.string(), z.string()).default({}),
  expiresAt: timestamp,
});
export type UploadTicket = z.infer<typeof uploadTicket>;

/**
 * An image URL, or one of the client's own art files: an "/art/" name, or a picture bundled
 * with the client under "/assets/" (how the offline backend refers to its hero and mount art).
 */
export const artRef = z.union([
  url,
  z.string().regex(/^\/art\/[a-z0-9_-]+\.webp$/),
  z.string().regex(/^\/assets\/(?:[a-z0-9_-]+\/)?[A-Za-z0-9_-]+(?:\.[A-Za-z0-9_-]+)*\.(?:webp|png)$/),
]);
export type ArtRef = z.infer<typeof artRef>;

export const spriteSheet = z.object({
  url: artRef,
  frameW: positiveInt,
  frameH: positiveInt,
  animations: z.record(z.string(), z.object({ row: count, frames: positiveInt, fps: z.number().positive() })),
  anchor: z.object({ x: z.number(), y: z.number() }),
});
export type SpriteSheet = z.infer<typeof spriteSheet>;

export const loadout = z.object({
  hero: z.object({ id: z.string(), head: artRef, top: artRef, sprite: spriteSheet }),
  /** Null when no mount is equipped. */
  mount: z
    .object({
      id: z.string(),
      sprite: spriteSheet,
      size: z.object({ w: z.number().positive(), h: z.number().positive() }),
      speed: z.number().positive().optional(),
    })
    .nullable(),
});
export type Loadout = z.infer<typeof loadout>;

/** A null `mountId` unequips the mount. */
export const equipReq = z.object({ heroId: itemId.optional(), mountId: itemId.nullable().optional() });
export type EquipReq = z.infer<typeof equipReq>;

export const inventoryItem = z.object({ itemId, source: z.string(), equipped: z.boolean(), at: timestamp });
export type InventoryItem = z.infer<typeof inventoryItem>;

export const inventoryList = z.object({ items: z.array(inventoryItem) });
export type InventoryList = z.infer<typeof inventoryList>;
