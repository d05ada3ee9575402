// The daily reward ladder, the first-open gift and missions.
import { ApiError } from '../api/errors';
import { dailyClaimReq, type MissionView, type RewardClaimRes, type RewardGrant } from '../contract';
import { checked, commit } from './commit';
import type { MockContext } from './context';
import { localDateOf } from './dates';
import { grantReward } from './gems';
import { rewardLadder } from './offers';
import type { AccountState } from './state';
import type { OperationGroup } from './types';

const HOUR = 3_600_000;
const FIRST_OPEN_COINS = 500;
const MOUNT_PREFIX = 'mount_';

export const alreadyClaimed = (): ApiError => new ApiError('ALREADY_CLAIMED', 'already claimed', 409);

export const claimAnswer = (state: AccountState, granted: RewardGrant[]): RewardClaimRes => ({
  granted,
  day: state.rewards.day,
  wallet: { ...state.wallet },
});

/** The local date before `date` ("YYYY-MM-DD"). */
function dayBefore(date: string): string {
  const [year, month, day] = date.split('-').map(Number) as [number, number, number];
  return new Date(Date.UTC(year, month - 1, day - 1)).toISOString().slice(0, 10);
}

/** The ladder day a claim on `localDate` reaches: a missed day starts over, as the ladder says. */
function nextDay({ day, claimedDate }: AccountState['rewards'], localDate: string): number {
  const streak = claimedDate !== null && claimedDate === dayBefore(localDate);
  return !streak || day >= rewardLadder.days.length ? 1 : day + 1;
}

export interface MissionSpec {
  id: string;
  title: string;
  progress: number;
  target: number;
  reward: RewardGrant;
  endsInMs: number;
}

const sampleMissions: readonly MissionSpec[] = [
  { id: 'mi1', title: 'Play 3 different games', progress: 2, target: 3, reward: { type: 'coins', amount: 100 }, endsInMs: 8 * HOUR },
  { id: 'mi2', title: 'Play for 20 minutes', progress: 20, target: 20, reward: { type: 'coins', amount: 150 }, endsInMs: 8 * HOUR },
  { id: 'mi3', title: 'Follow a creator', progress: 0, target: 1, reward: { type: 'gems', amount: 10 }, endsInMs: 20 * HOUR },
];

export const missionView = ({ endsInMs, ...mission }: MissionSpec, claimed: boolean, now: number): MissionView => ({
  ...mission,
  reward: { ...mission.reward },
  claimed,
  endsAt: now + endsInMs,
});


type RewardOperation = 'rewards' | 'claimFirstOpen' | 'claimDaily' | 'missions' | 'claimMission';

export function rewardOperations(ctx: MockContext): OperationGroup<RewardOperation> {
  return {
    rewards: async () => {
      const now = ctx.now();
      const { day, claimedDate, firstOpenClaimed } = ctx.state.rewards;
      return {
        ladder: structuredClone(rewardLadder),
        day,
        claimedToday: claimedDate === localDateOf(now),
        nextAt: now + HOUR,
        firstOpenClaimed,
      };
    },
    claimFirstOpen: async () => {
      if (ctx.state.rewards.firstOpenClaimed) throw alreadyClaimed();
      const granted: RewardGrant[] = [{ type: 'coins', amount: FIRST_OPEN_COINS }];
      return commit(ctx, (state) => {
        state.rewards.firstOpenClaimed = true;
        granted.forEach((grant) => grantReward(state.wallet, grant));
        return claimAnswer(state, granted);
      });
    },
    claimDaily: async (tz, date) => {
      const { localDate } = checked(dailyClaimReq, { tz, localDate: date });
      if (ctx.state.rewards.claimedDate === localDate) throw alreadyClaimed();
      return commit(ctx, (state) => {
        const day = nextDay(state.rewards, localDate);
        state.rewards.day = day;
        state.rewards.claimedDate = localDate;
        const granted = structuredClone(rewardLadder.days[day - 1]!);
        for (const grant of granted) {
          grantReward(state.wallet, grant);
          if (grant.type !== 'item' || !grant.itemId.startsWith(MOUNT_PREFIX)) continue;
          const mounts = (state.mounts ??= []);
          if (!mounts.includes(grant.itemId)) mounts.push(grant.itemId);
        }
        return claimAnswer(state, granted);
      });
    },
    missions: async () =>
      sampleMissions.map((mission) => missionView(mission, ctx.state.missionClaimed.includes(mission.id), ctx.now())),
    claimMission: async (id) => {
      const mission = sampleMissions.find((candidate) => candidate.id === id);
      if (!mission || mission.progress < mission.target) throw new ApiError('FORBIDDEN', 'not done yet', 403);
      if (ctx.state.missionClaimed.includes(id)) throw alreadyClaimed();
      return commit(ctx, (state) => {
        state.missionClaimed.push(id);
        grantReward(state.wallet, mission.reward);
        return claimAnswer(state, [{ ...mission.reward }]);
      });
    },
  };
}
