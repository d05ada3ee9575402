// The rewards offered once per start, after the home shell is up: the welcome gift, then the
// daily chest. A dialog never covers a running game: it waits until the player leaves it.
import { systemClock, type Clock } from '../../base/clock';
import type { RewardState } from '../../contract';
import type { RewardContext } from './claim';
import { showDaily } from './daily';
import { showFirstOpen } from './welcome';
import { dailyClaimable, pendingStartupRewards } from './rules';

export const GAME_CHECK_MS = 500;

export interface StartupOptions {
  clock?: Clock;
  /** Whether the page shows a game right now. */
  showsGame?: () => boolean;
  showFirstOpen?: (ctx: RewardContext, state: RewardState) => Promise<void>;
  showDaily?: (ctx: RewardContext, state: RewardState) => Promise<void>;
}

const appShowsGame = (): boolean => document.getElementById('app')?.getAttribute('data-view') === 'game';

async function whileGameShows(showsGame: () => boolean, clock: Clock): Promise<void> {
  while (showsGame()) await new Promise<void>((resolve) => clock.setTimeout(resolve, GAME_CHECK_MS));
}

async function readState(ctx: RewardContext): Promise<RewardState | null> {
  try {
    return await ctx.api.rewards();
  } catch {
    return null;
  }
}

export async function runStartupRewards(ctx: RewardContext, options: StartupOptions = {}): Promise<void> {
  const { clock = systemClock, showsGame = appShowsGame } = options;
  let state = await readState(ctx);
  if (!state) return;
  for (const reward of pendingStartupRewards(state)) {
    await whileGameShows(showsGame, clock);
    if (reward === 'first-open') {
      await (options.showFirstOpen ?? showFirstOpen)(ctx, state);
      state = await readState(ctx);
      if (!state) return;
    } else if (dailyClaimable(state)) {
      await (options.showDaily ?? showDaily)(ctx, state);
    }
  }
}
