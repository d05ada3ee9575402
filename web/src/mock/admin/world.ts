// Looking things up in the fake's state and showing them as the service's records.
import type {
  AdminUserSummary, GameOwnerView, ReportView, ReviewItem, SafetyCaseView, TakedownView,
} from '../../contract';
import { ServiceError } from './reply';
import { absolute, type Service } from './service';
import type { AdminState, UserRecord } from './state';

export const DAY = 86_400_000;

export const isBanned = (user: UserRecord, now: number): boolean =>
  user.bannedUntil === null || (user.bannedUntil !== undefined && user.bannedUntil > now);

export const isMuted = (user: UserRecord, now: number): boolean => user.mutedUntil !== undefined && user.mutedUntil > now;

export function found<T>(value: T | undefined, what: string): T {
  if (value === undefined) throw new ServiceError('NOT_FOUND', `no such ${what}`);
  return value;
}

export const userById = (state: AdminState, id: string): UserRecord =>
  found(state.users.find((user) => user.id === id), 'player');

export const userByHandle = (state: AdminState, handle: string): UserRecord | undefined =>
  state.users.find((user) => user.handle === handle);

export const gameBySlug = (state: AdminState, slug: string): GameOwnerView =>
  found(state.games.find((game) => game.slug === slug), 'game');

export const summaryOf = (user: UserRecord, now: number): AdminUserSummary => ({
  id: user.id,
  handle: user.handle,
  displayName: user.displayName,
  isGuest: user.isGuest,
  roles: user.roles,
  banned: isBanned(user, now),
  muted: isMuted(user, now),
  createdAt: user.createdAt,
});

/** Whose the reported or claimed content is, when the fake knows. */
export function ownerOf(state: AdminState, target: { type: string; id: string }): UserRecord | undefined {
  if (target.type === 'user') return state.users.find((user) => user.id === target.id);
  if (target.type === 'game') {
    const game = state.games.find((candidate) => candidate.slug === target.id);
    return game && userByHandle(state, game.owner.handle);
  }
  if (target.type === 'clip') {
    const clip = state.clips.find((candidate) => candidate.id === target.id);
    return clip && state.users.find((user) => user.id === clip.ownerId);
  }
  return undefined;
}

/** Switches a game off, remembering the status it returns to. */
export function disableGame(state: AdminState, game: GameOwnerView): void {
  if (game.status === 'disabled') return;
  state.disabledFrom[game.slug] = game.status;
  game.status = 'disabled';
}

export function enableGame(state: AdminState, game: GameOwnerView): void {
  if (game.status !== 'disabled') return;
  game.status = state.disabledFrom[game.slug] ?? 'approved';
  delete state.disabledFrom[game.slug];
}

/** Takes a game or clip out of reach; other targets have nothing to take down here. */
export function removeContent(state: AdminState, target: { type: string; id: string }): void {
  if (target.type === 'game') {
    const game = state.games.find((candidate) => candidate.slug === target.id);
    if (game) disableGame(state, game);
  }
  if (target.type === 'clip') {
    const clip = state.clips.find((candidate) => candidate.id === target.id);
    if (clip) clip.removed = true;
  }
}

export const reportViewOf = (state: AdminState, report: ReportView): ReportView => ({
  ...report,
  count: state.reports.filter(({ target }) => target.type === report.target.type && target.id === report.target.id).length,
});

export const activeStrikes = (state: AdminState, handle: string): number =>
  state.takedowns.filter((takedown) => takedown.state === 'active' && takedown.owner.handle === handle).length;

export function takedownViewOf(service: Service, takedown: TakedownView): TakedownView {
  const owner = userByHandle(service.state, takedown.owner.handle);
  return {
    ...takedown,
    strikes: activeStrikes(service.state, takedown.owner.handle),
    ownerBanned: owner !== undefined && isBanned(owner, service.now()),
  };
}

export const caseViewOf = (service: Service, safetyCase: SafetyCaseView): SafetyCaseView => ({
  ...safetyCase,
  daysLeft: Math.max(0, Math.ceil((safetyCase.holdUntil - service.now()) / DAY)),
});

export const reviewViewOf = (origin: string, item: ReviewItem): ReviewItem => ({
  ...item,
  previewUrl: item.previewUrl === null ? null : absolute(origin, item.previewUrl),
  shots: item.shots.map((shot) => absolute(origin, shot)),
});

/** Newest first by a time field. */
export const newestFirst = <T>(items: readonly T[], at: (item: T) => number): T[] =>
  [...items].sort((a, b) => at(b) - at(a));
