// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../src/api/errors';
import type { HeroView, Me, RewardClaimRes, RewardState } from '../../src/contract';
import { rewardLadder } from '../../src/mock/offers';
import { claimDaily, type RewardContext } from '../../src/screens/rewards/claim';
import { showDaily } from '../../src/screens/rewards/daily';
import { GAME_CHECK_MS, runStartupRewards } from '../../src/screens/rewards/startup';
import { showFirstOpen } from '../../src/screens/rewards/welcome';
import { getMe } from '../../src/ui/state';
import { ManualClock } from '../support/clock';

const state = (over: Partial<RewardState> = {}): RewardState => ({
  ladder: rewardLadder,
  day: 3,
  claimedToday: false,
  nextAt: 0,
  firstOpenClaimed: false,
  ...over,
});
const wallet = { coins: 1, gems: 0, gemsPaid: 0, gemsFree: 0, firstPurchaseBonus: false };
const answer = (granted: RewardClaimRes['granted']): RewardClaimRes => ({ granted, day: 4, wallet });
const heroes: HeroView[] = ['knight', 'ninja'].map((id) => ({ id, head: `https://x.test/${id}.webp`, top: `https://x.test/${id}-top.webp`, portraitUrl: `https://x.test/${id}.webp` }));

function context(api: Record<string, unknown>) {
  const achievement = vi.fn();
  const refreshWallet = vi.fn(async () => undefined);
  const ctx = { api, refreshWallet, toast: { achievement } } as unknown as RewardContext;
  return { ctx, achievement, refreshWallet };
}

const byTestId = (id: string) => document.querySelector<HTMLElement>(`[data-testid="${id}"]`);
const press = (key: string) => document.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));
/** Lets pending answers settle. */
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
const toasts = () => [...document.querySelectorAll('.qx-toast')].map((t) => t.textContent);

afterEach(() => {
  document.body.replaceChildren();
});

describe('claimDaily', () => {
  it('sends the time zone and the local date, then refreshes the wallet', async () => {
    const claim = vi.fn(async () => answer([{ type: 'coins', amount: 100 }]));
    const { ctx, refreshWallet } = context({ claimDaily: claim });
    const outcome = await claimDaily(ctx, new Date(2026, 0, 5, 23, 30));
    expect(claim).toHaveBeenCalledWith(Intl.DateTimeFormat().resolvedOptions().timeZone, '2026-01-05');
    expect(refreshWallet).toHaveBeenCalled();
    expect(outcome).toEqual({ ok: true, granted: [{ type: 'coins', amount: 100 }] });
  });

  it.each([
    ['ALREADY_CLAIMED', new ApiError('ALREADY_CLAIMED', 'already claimed', 409), []],
    ['another failure', new TypeError('Failed to fetch'), ['Something went wrong. Try again.']],
  ])('answers not ok on %s, with the toasts %j', async (_name, error, expected) => {
    document.body.append(Object.assign(document.createElement('div'), { className: 'toasts' }));
    const { ctx, refreshWallet } = context({ claimDaily: vi.fn(async () => Promise.reject(error)) });
    expect(await claimDaily(ctx)).toEqual({ ok: false, granted: [] });
    expect(toasts()).toEqual(expected);
    expect(refreshWallet).not.toHaveBeenCalled();
  });
});

describe('runStartupRewards', () => {
  function run(states: (RewardState | Error)[], showsGame: () => boolean = () => false, clock = new ManualClock()) {
    const shown: string[] = [];
    const rewards = vi.fn(async () => {
      const next = states.shift();
      if (!next || next instanceof Error) throw next ?? new Error('no state');
      return next;
    });
    const { ctx } = context({ rewards });
    const done = runStartupRewards(ctx, {
      clock,
      showsGame,
      showFirstOpen: async () => void shown.push('first-open'),
      showDaily: async (_ctx, s) => void shown.push(`daily:${s.day}`),
    });
    return { shown, done, rewards };
  }

  it.each([
    ['a fresh account: welcome, then the chest of the reloaded state', [state(), state({ firstOpenClaimed: true, day: 4 })], ['first-open', 'daily:4']],
    ['a chest taken meanwhile is not offered', [state(), state({ firstOpenClaimed: true, claimedToday: true })], ['first-open']],
    ['a failed reload stops after the welcome', [state(), new Error('offline')], ['first-open']],
    ['the chest alone', [state({ firstOpenClaimed: true })], ['daily:3']],
    ['nothing pending', [state({ firstOpenClaimed: true, claimedToday: true })], []],
    ['no reward state', [new Error('offline')], []],
  ])('%s', async (_name, states, expected) => {
    const { shown, done } = run(states);
    await done;
    expect(shown).toEqual(expected);
  });

  it('waits while a game is open and shows the dialog once the player leaves it', async () => {
    const clock = new ManualClock();
    let inGame = true;
    const { shown, done } = run([state({ firstOpenClaimed: true })], () => inGame, clock);
    await settle();
    clock.advance(GAME_CHECK_MS * 4);
    await settle();
    expect(shown).toEqual([]);
    inGame = false;
    clock.advance(GAME_CHECK_MS);
    await done;
    expect(shown).toEqual(['daily:3']);
  });
});

describe('welcome dialog', () => {
  function open(api: Record<string, unknown>) {
    document.body.append(Object.assign(document.createElement('div'), { className: 'toasts' }));
    const calls: string[] = [];
    const full = {
      heroes: async () => heroes,
      pickHero: vi.fn(async (id: string) => {
        calls.push(`pickHero:${id}`);
        return { id: 'u-1', handle: 'ada', heroId: id } as Me;
      }),
      claimFirstOpen: vi.fn(async () => {
        calls.push('claimFirstOpen');
        return answer([{ type: 'coins', amount: 500 }]);
      }),
      ...api,
    };
    const parts = context(full);
    const closed = vi.fn();
    void showFirstOpen(parts.ctx, state()).then(closed);
    return { ...parts, calls, closed, api: full };
  }
  const claim = () => byTestId('first-claim') as HTMLButtonElement;

  it('shows the gift, claims only after a hero is chosen, and picks that hero first', async () => {
    const { calls, closed, achievement, refreshWallet } = open({});
    expect(byTestId('first-gift')!.textContent).toBe('+500 Coins');
    await settle();
    expect(claim().disabled).toBe(true);
    byTestId('hero-ninja')!.click();
    expect(claim().disabled).toBe(false);
    claim().click();
    await settle();
    expect(calls).toEqual(['pickHero:ninja', 'claimFirstOpen']);
    expect(refreshWallet).toHaveBeenCalled();
    expect(byTestId('reward-first')).toBeNull();
    expect(closed).toHaveBeenCalled();
    expect(achievement).toHaveBeenCalledWith('Welcome to FYX!', 'Reward claimed');
    expect((await getMe()).heroId).toBe('ninja');
  });

  it.each([
    ['fails', async () => Promise.reject(new TypeError('Failed to fetch'))],
    ['is empty', async () => []],
  ])('claims without a hero when the hero list %s', async (_name, list) => {
    const { calls, closed } = open({ heroes: list });
    await settle();
    expect(byTestId('hero-grid')).toBeNull();
    expect(claim().disabled).toBe(false);
    claim().click();
    await settle();
    expect(calls).toEqual(['claimFirstOpen']);
    expect(closed).toHaveBeenCalled();
  });

  it('closes without a word when the gift was already claimed', async () => {
    const { closed, achievement } = open({ heroes: async () => [], claimFirstOpen: async () => Promise.reject(new ApiError('ALREADY_CLAIMED', 'x', 409)) });
    await settle();
    claim().click();
    await settle();
    expect(closed).toHaveBeenCalled();
    expect(toasts()).toEqual([]);
    expect(achievement).not.toHaveBeenCalled();
  });

  it('stays open with Claim usable again after another failure', async () => {
    const { closed } = open({ heroes: async () => [], claimFirstOpen: async () => Promise.reject(new TypeError('Failed to fetch')) });
    await settle();
    claim().click();
    await settle();
    expect(closed).not.toHaveBeenCalled();
    expect(toasts()).toEqual(['Something went wrong. Try again.']);
    expect(claim().disabled).toBe(false);
  });

  it.each([
    ['Later', () => byTestId('first-later')!.click()],
    ['the close button', () => byTestId('reward-first-close')!.click()],
    ['Escape', () => press('Escape')],
  ])('can be put off with %s, claiming nothing', async (_name, dismiss) => {
    const { closed, api } = open({});
    await settle();
    dismiss();
    await settle();
    expect(closed).toHaveBeenCalled();
    expect(byTestId('reward-first')).toBeNull();
    expect(api.claimFirstOpen).not.toHaveBeenCalled();
  });
});

describe('daily dialog', () => {
  it.each([
    ['a claim', answer([{ type: 'coins', amount: 100 }, { type: 'gems', amount: 5 }]), [['Daily reward', '+100 Coins, +5 Gems']]],
    ['a failed claim', new TypeError('Failed to fetch'), []],
  ])('closes after %s', async (_name, result, achievements) => {
    const claimDailyCall = vi.fn(async () => (result instanceof Error ? Promise.reject(result) : result));
    const { ctx, achievement } = context({ claimDaily: claimDailyCall });
    const closed = vi.fn();
    void showDaily(ctx, state({ firstOpenClaimed: true })).then(closed);
    byTestId('daily-claim')!.click();
    expect((byTestId('daily-claim') as HTMLButtonElement).disabled).toBe(true);
    await settle();
    await settle();
    expect(closed).toHaveBeenCalled();
    expect(byTestId('reward-daily')).toBeNull();
    expect(achievement.mock.calls).toEqual(achievements);
  });

  it('closes on Later without claiming and shows the grid inside the card', async () => {
    const claimDailyCall = vi.fn();
    const { ctx } = context({ claimDaily: claimDailyCall });
    const closed = vi.fn();
    void showDaily(ctx, state({ firstOpenClaimed: true })).then(closed);
    byTestId('ladder-toggle')!.click();
    expect(byTestId('chest-card')!.querySelector('[data-testid="ladder-grid"]')).not.toBeNull();
    byTestId('daily-later')!.click();
    await settle();
    expect(closed).toHaveBeenCalled();
    expect(claimDailyCall).not.toHaveBeenCalled();
  });
});
