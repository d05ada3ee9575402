// Configuration and the small status reads of the home screen.
import type { MockContext } from './context';
import { localDateOf } from './dates';
import { gemPacks, makePrices, rewardLadder } from './offers';
import { LOCALES } from './state';
import type { OperationGroup } from './types';

const baseConfig = () => ({ flags: { events: false }, locales: [...LOCALES] });

export function configOperations(
  ctx: MockContext,
): OperationGroup<'config' | 'fullConfig' | 'wallet' | 'dailyClaimable' | 'eventActive' | 'ping'> {
  return {
    config: async () => baseConfig(),
    fullConfig: async () => ({
      ...baseConfig(),
      gemPacks: gemPacks.map((pack) => ({ ...pack })),
      makePrices: { ...makePrices },
      rewardLadder: structuredClone(rewardLadder),
    }),
    wallet: async () => ({ ...ctx.state.wallet }),
    dailyClaimable: async () => ctx.state.rewards.claimedDate !== localDateOf(ctx.now()),
    eventActive: async () => ctx.fixture,
    ping: async () => globalThis.navigator?.onLine ?? true,
  };
}
