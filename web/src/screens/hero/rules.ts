// The hero tab's rules, apart from the page: what the picker starts from and sends, the mounts
// on offer, the favourites toggle, and what the hub derives from its loads.
import type { ConversationView, InventoryItem, Me, NotificationItem, Profile } from '../../contract';

/** The headgear worn: a hero id, or null for none. Servers that know headgear add it to the avatar. */
type AvatarWithTop = Me['avatar'] & { topId?: string | null };

export interface PickerState {
  head: string;
  /** Whether the account can wear another hero's headgear at all. */
  headgear: boolean;
  /** The headgear shown: null for none; always the head when headgear is not supported. */
  top: string | null;
}

/**
 * The worn headgear of an avatar: undefined when the record does not carry it (the hero's own is
 * drawn). Only the member's presence counts: a present null means "no headgear", which is a choice.
 */
export function wornTop(avatar: Me['avatar']): string | null | undefined {
  const withTop: AvatarWithTop = avatar;
  return Object.hasOwn(withTop, 'topId') ? (withTop.topId ?? null) : undefined;
}

export function pickerState(me: Pick<Me, 'heroId' | 'avatar'>): PickerState {
  const worn = wornTop(me.avatar);
  return worn === undefined ? { head: me.heroId, headgear: false, top: me.heroId } : { head: me.heroId, headgear: true, top: worn };
}

export function chooseHead(state: PickerState, head: string): PickerState {
  return { ...state, head, top: state.headgear ? state.top : head };
}

export function chooseTop(state: PickerState, top: string | null): PickerState {
  return state.headgear ? { ...state, top } : state;
}

/** What the hero pick sends: a top only when headgear is supported, chosen, and not the head's own. */
export function pickRequest({ head, headgear, top }: PickerState): { heroId: string; topId?: string } {
  return headgear && top !== null && top !== head ? { heroId: head, topId: top } : { heroId: head };
}

export const MOUNT_PREFIX = 'mount_';

export interface MountChoices {
  /** Owned mount ids, in inventory order. */
  owned: string[];
  /** The equipped one, or null for on foot. */
  equipped: string | null;
}

export function mountChoices(items: readonly InventoryItem[]): MountChoices {
  const mounts = items.filter((item) => item.itemId.startsWith(MOUNT_PREFIX));
  return { owned: mounts.map((item) => item.itemId), equipped: mounts.find((item) => item.equipped)?.itemId ?? null };
}

/** The text key naming a mount. */
export function mountLabel(mountId: string): string {
  if (mountId === 'mount_unicorn') return 'reward.unicorn';
  if (mountId === 'mount_gold_dragon') return 'reward.dragon';
  return 'reward.mount';
}

export const MAX_FAVOURITES = 3;

/** A chosen game is dropped; a new one joins only while there is room. */
export function toggleFavourite(chosen: readonly string[], slug: string, max = MAX_FAVOURITES): string[] {
  if (chosen.includes(slug)) return chosen.filter((chosenSlug) => chosenSlug !== slug);
  return chosen.length < max ? [...chosen, slug] : [...chosen];
}

export const TITLE_MAX = 40;

export interface HubSummary {
  unread: number;
  last: ConversationView | null;
  unseen: boolean;
}

export function hubSummary(conversations: readonly ConversationView[], notifications: readonly Pick<NotificationItem, 'seen'>[]): HubSummary {
  return {
    unread: conversations.reduce((sum, conversation) => sum + conversation.unread, 0),
    last: conversations[0] ?? null,
    unseen: notifications.some((notification) => !notification.seen),
  };
}

/** What some servers add to the own profile. */
export interface ProfileExtras {
  level?: number;
  heroStats?: { speed: number; power: number; mind: number };
  clipCount?: number;
}

export type HubProfile = Profile & ProfileExtras;

/** A stat as the width of its bar, in percent. */
export function statPercent(value: number): number {
  return Number.isFinite(value) ? Math.min(100, Math.max(0, value)) : 0;
}

/** The third social number: clips when the profile counts them, else its games. */
export function thirdCount(profile: HubProfile): { n: number; key: 'social.clips' | 'social.games' } {
  return profile.clipCount === undefined ? { n: profile.games.length, key: 'social.games' } : { n: profile.clipCount, key: 'social.clips' };
}
