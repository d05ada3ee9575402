// The reward rules the client applies to the reward state it receives: what each ladder day
// shows, where the streak stands, which start-up rewards are still open, and how grants and
// missions are labelled. The server decides what is granted; nothing here changes state.
import type { MissionView, RewardGrant, RewardState } from '../../contract';
import { t } from '../../i18n';
import { art } from '../../ui/art';
import { formatNumber } from '../../ui/format';

export type GrantView =
  | { kind: 'coins'; amount: number }
  | { kind: 'gems'; amount: number }
  | { kind: 'cape'; itemId: string }
  | { kind: 'mount'; itemId: string }
  | { kind: 'hero_choice' };

export function grantView(grant: RewardGrant): GrantView {
  switch (grant.type) {
    case 'coins':
    case 'gems':
      return { kind: grant.type, amount: grant.amount };
    case 'item':
      return { kind: grant.itemId.startsWith('cape_') ? 'cape' : 'mount', itemId: grant.itemId };
    case 'hero_choice':
      return { kind: 'hero_choice' };
  }
}

const mountKeys: Readonly<Record<string, string>> = {
  mount_gold_dragon: 'reward.dragon',
  mount_unicorn: 'reward.unicorn',
};

export function grantLabel(grant: RewardGrant): string {
  const view = grantView(grant);
  switch (view.kind) {
    case 'coins':
      return t('reward.coins', { n: formatNumber(view.amount) });
    case 'gems':
      return t('reward.gems', { n: formatNumber(view.amount) });
    case 'hero_choice':
      return t('reward.hero');
    case 'cape':
      return t('reward.cape');
    case 'mount':
      return t(mountKeys[view.itemId] ?? 'reward.mount');
  }
}

/** A list of grants as one line: "+100 Coins + Cape". */
export const grantsLabel = (grants: readonly RewardGrant[]): string => grants.map(grantLabel).join(' + ');

export function grantIcon(grant: RewardGrant): string {
  if (grant.type === 'coins') return art.coin;
  if (grant.type === 'gems') return art.gem;
  if (grant.type === 'item' && grant.itemId === 'mount_unicorn') return art.mountUnicorn;
  return art.crown;
}

export type DayStatus = 'claimed' | 'today' | 'locked';

export interface LadderDay {
  day: number;
  grants: RewardGrant[];
  /** The day holds an item: a mount or a cape. */
  milestone: boolean;
  status: DayStatus;
}

/** After the last day the ladder starts again at day 1. */
const restarts = (state: RewardState): boolean => !state.claimedToday && state.day >= state.ladder.days.length;

function dayStatus(state: RewardState, d: number): DayStatus {
  if (restarts(state)) return d === 1 ? 'today' : 'locked';
  if (d <= state.day) return 'claimed';
  return !state.claimedToday && d === state.day + 1 ? 'today' : 'locked';
}

export function ladderDays(state: RewardState): LadderDay[] {
  return state.ladder.days.map((grants, index) => ({
    day: index + 1,
    grants,
    milestone: grants.some((grant) => grant.type === 'item'),
    status: dayStatus(state, index + 1),
  }));
}

/** The day the player is on: today's claimed day, or the day the next claim reaches. */
export function streakDay(state: RewardState): number {
  if (state.claimedToday) return Math.max(1, state.day);
  return restarts(state) ? 1 : state.day + 1;
}

const WEEK = 7;

/** The seven ladder days around the streak day: 1–7, 8–14, 15–21, 22–28, then 24–30. */
export function weekWindow(state: RewardState): LadderDay[] {
  const days = ladderDays(state);
  const start = Math.min(Math.floor((streakDay(state) - 1) / WEEK) * WEEK, days.length - WEEK);
  return days.slice(start, start + WEEK);
}

export const dailyClaimable = (state: RewardState): boolean => !state.claimedToday;

export type StartupReward = 'first-open' | 'daily';

export function pendingStartupRewards(state: RewardState): StartupReward[] {
  const pending: StartupReward[] = [];
  if (!state.firstOpenClaimed) pending.push('first-open');
  if (dailyClaimable(state)) pending.push('daily');
  return pending;
}

export function firstOpenCoins(state: RewardState): number {
  return state.ladder.firstOpen.reduce((sum, grant) => sum + (grant.type === 'coins' ? grant.amount : 0), 0);
}

const missionArt: Readonly<Record<string, string>> = {
  try_3_games: art.games,
  play_10m: art.play,
  share_clip: art.clip,
  like_5_clips: art.like,
};

export function missionIcon(mission: Pick<MissionView, 'id' | 'reward'>): string {
  return missionArt[mission.id] ?? grantIcon(mission.reward);
}

const HOUR_MS = 3_600_000;

/** Whole hours until the mission ends, rounded, never below one. */
export function hoursLeft(endsAt: number, now: number): number {
  return Math.max(1, Math.round((endsAt - now) / HOUR_MS));
}

export interface MissionProgress {
  done: boolean;
  /** Progress as shown: never past the target. */
  shown: number;
  /** Share of the bar filled, 0 to 100. */
  percent: number;
}

export function missionProgress({ progress, target }: Pick<MissionView, 'progress' | 'target'>): MissionProgress {
  return {
    done: progress >= target,
    shown: Math.min(progress, target),
    percent: Math.min(100, (progress / target) * 100),
  };
}
