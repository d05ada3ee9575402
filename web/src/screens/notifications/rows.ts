// How a notification is told: its payload read defensively, its link, title, second line, icon
// art and group. Pure apart from the text tables.
import { t } from '../../i18n';
import { routeHref } from '../../router/route';
import type { ArtName } from '../../ui/art';
import { safeImageUrl } from '../../ui/url';

export interface PayloadView {
  name: string;
  handle: string;
  title: string;
  slug: string;
  text: string;
  sub: string;
  /** Empty unless it passes the picture check. */
  iconUrl: string;
  /** Kept for completeness; rows never follow it, since a server-given route could lead anywhere. */
  route: string;
  approved: boolean;
  failed: boolean;
  day: number;
}

type Fields = Record<string, unknown>;

const isObject = (value: unknown): value is Fields => typeof value === 'object' && value !== null && !Array.isArray(value);
const text = (value: unknown): string => (typeof value === 'string' ? value : '');

export function readPayload(payload: unknown): PayloadView {
  const fields = isObject(payload) ? payload : {};
  const vars = isObject(fields.vars) ? fields.vars : {};
  const from = text(fields.from);
  const handle = text(fields.handle);
  return {
    name: text(vars.name) || from || handle,
    handle: handle || from,
    title: text(fields.title) || text(vars.title),
    slug: text(fields.slug),
    text: text(fields.text),
    sub: text(fields.sub),
    iconUrl: safeImageUrl(fields.iconUrl) ?? '',
    route: text(fields.route),
    approved: fields.approved === true,
    failed: fields.failed === true,
    day: typeof fields.day === 'number' && Number.isFinite(fields.day) ? fields.day : 0,
  };
}

const contractKinds = ['message', 'follow', 'daily_reward', 'game_ready', 'game_review', 'clip_review', 'marketing'] as const;
const isContractKind = (kind: string): boolean => (contractKinds as readonly string[]).includes(kind);

const kindArt: Readonly<Record<string, ArtName>> = {
  message: 'chat',
  follow: 'friends',
  daily_reward: 'daily',
  game_ready: 'play',
  game_review: 'medal',
  clip_review: 'clip',
  marketing: 'star',
  clip_like: 'like',
  event: 'events',
  achievement: 'medal',
};

export function artOfKind(kind: string): ArtName {
  return kindArt[kind] ?? 'medal';
}

export interface RowLink {
  text: string;
  /** A hash route, or null when the row links nowhere. */
  href: string | null;
}

const tab = (id: 'messages' | 'missions' | 'make' | 'publish', rest: string[] = []) => routeHref({ name: 'tab', id, rest });

/** The main text of a row and where it leads. */
export function notificationLink(kind: string, p: PayloadView): RowLink {
  switch (kind) {
    case 'message':
      return { text: t('notif.message', { name: p.name || '?' }), href: tab('messages') };
    case 'follow':
      return { text: t('notif.follow', { name: p.name || '?' }), href: p.handle ? routeHref({ name: 'tab', id: 'user', rest: [p.handle] }) : null };
    case 'daily_reward':
      return { text: t('notif.daily'), href: tab('missions', ['daily']) };
    case 'game_ready':
      if (p.failed) return { text: t('notif.t.gameFailed'), href: tab('make') };
      return {
        text: t('notif.gameReady', { title: p.title }),
        href: p.slug ? routeHref({ name: 'play', slug: p.slug, source: 'share' }) : tab('publish'),
      };
    case 'game_review':
      return { text: t('notif.gameReview', { title: p.title }), href: tab('publish') };
    case 'clip_review':
      return { text: t('notif.clipReview'), href: null };
    case 'marketing':
      return { text: t('notif.cat.marketing'), href: null };
    default:
      // A kind this client does not know yet: whatever the payload says, never a raw key.
      return { text: p.title || p.text || t('notif.title'), href: null };
  }
}

export function notificationTitle(kind: string, p: PayloadView): string {
  if (kind === 'game_ready') return t(p.failed ? 'notif.t.gameFailed' : 'notif.t.gameReady');
  if (kind === 'game_review' && p.approved) return t('notif.t.gameApproved', { title: p.title });
  if (!isContractKind(kind) && p.title) return p.title;
  return notificationLink(kind, p).text;
}

/** The small second line; empty when there is none. */
export function notificationSub(kind: string, p: PayloadView): string {
  if (p.sub) return p.sub;
  switch (kind) {
    case 'message':
      return p.text;
    case 'follow':
      return p.handle ? `@${p.handle}` : '';
    case 'daily_reward':
      return p.day !== 0 ? t('notif.s.dailyStreak', { n: p.day }) : t('notif.s.daily');
    case 'game_ready':
      return p.failed ? t('notif.s.gameFailed') : t('notif.s.gameReady', { title: p.title });
    case 'game_review':
      return p.approved ? t('notif.s.gameApproved') : '';
    default:
      return '';
  }
}

const initialColours = ['#d6457c', '#3f6fd8', '#2f9e55', '#c2691d', '#7b4fd1', '#1f8f9e'] as const;

/** The colour of a follower's initial: fixed per name. */
export function nameColour(name: string): string {
  let sum = 0;
  for (let i = 0; i < name.length; i++) sum += name.charCodeAt(i);
  return initialColours[sum % initialColours.length]!;
}

export type NoticeGroup = 'today' | 'week' | 'earlier';

const DAY_MS = 86_400_000;
const WEEK_MS = 604_800_000;

export function groupOf(at: number, now: number): NoticeGroup {
  const age = now - at;
  if (age < DAY_MS) return 'today';
  return age < WEEK_MS ? 'week' : 'earlier';
}

/** The most ids one seen report may carry. */
export const SEEN_CHUNK = 200;

/** The ids cut into reports the service accepts. */
export function seenChunks(ids: readonly string[], size = SEEN_CHUNK): string[][] {
  const chunks: string[][] = [];
  for (let i = 0; i < ids.length; i += size) chunks.push(ids.slice(i, i + size));
  return chunks;
}
