// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../src/api/errors';
import type { MissionView, RewardClaimRes, RewardState } from '../../src/contract';
import { rewardLadder } from '../../src/mock/offers';
import { createScreen, type ShellContext } from '../../src/router/registry';
import type { Route, TabRoute } from '../../src/router/route';
import { missionsScreen, missionsTab } from '../../src/screens/missions/missions';
import { openSheet } from '../../src/ui/sheet';

const wallet = { coins: 1, gems: 0, gemsPaid: 0, gemsFree: 0, firstPurchaseBonus: false };
const answer: RewardClaimRes = { granted: [{ type: 'coins', amount: 150 }], day: 3, wallet };
const missions = (claimed = false): MissionView[] => [
  { id: 'mi1', title: 'Play 3 different games', progress: 2, target: 3, reward: { type: 'coins', amount: 100 }, claimed: false, endsAt: Date.now() + 8 * 3_600_000 },
  { id: 'mi2', title: 'Play for 20 minutes', progress: 20, target: 20, reward: { type: 'coins', amount: 150 }, claimed, endsAt: Date.now() + 8 * 3_600_000 },
];
const rewardState: RewardState = { ladder: rewardLadder, day: 2, claimedToday: false, nextAt: 0, firstOpenClaimed: true };

const tab = (...rest: string[]): TabRoute => ({ name: 'tab', id: 'missions', rest });
const byTestId = (id: string) => document.querySelector<HTMLElement>(`[data-testid="${id}"]`);
const settle = () => new Promise((resolve) => setTimeout(resolve, 0));
const press = (key: string) => document.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }));

function mount(route: TabRoute, api: Record<string, unknown>) {
  const app = Object.assign(document.createElement('div'), { id: 'app' });
  document.body.append(app);
  const routes: Route[] = [];
  const achievement = vi.fn();
  const ctx = {
    api: { missions: async () => missions(), rewards: async () => rewardState, ...api },
    navigate: (next: Route) => routes.push(next),
    toast: { achievement },
    refreshWallet: vi.fn(async () => undefined),
  } as unknown as ShellContext;
  const screen = createScreen(missionsScreen, ctx, route);
  app.append(screen.el);
  return { app, routes, destroy: screen.destroy, achievement };
}

afterEach(() => {
  document.body.replaceChildren();
});

describe('missions screen', () => {
  it.each([
    [[], 'missions'],
    [['daily'], 'daily'],
    [['events'], 'events'],
    [['weekly'], 'missions'],
  ])('route rest %j opens the %s tab', (rest, expected) => {
    expect(missionsTab(tab(...rest))).toBe(expected);
  });

  it('sits over the honeycomb while it lives and goes home on Escape', async () => {
    const { app, routes, destroy } = mount(tab(), {});
    expect(app.classList.contains('over-petek')).toBe(true);
    const chips = [...byTestId('ms-switch')!.querySelectorAll('[role="tab"]')];
    expect(chips.map((c) => [c.getAttribute('data-testid'), c.getAttribute('aria-selected'), c.getAttribute('href')])).toEqual([
      ['ms-switch-daily', 'false', '#/missions/daily'],
      ['ms-switch-missions', 'true', '#/missions'],
      ['ms-switch-events', 'false', '#/missions/events'],
    ]);
    press('Escape');
    expect(routes).toEqual([{ name: 'home' }]);
    destroy();
    expect(app.classList.contains('over-petek')).toBe(false);
    press('Escape');
    expect(routes).toHaveLength(1);
  });

  it('leaves Escape to a sheet open above it', () => {
    const { routes } = mount(tab(), {});
    openSheet({ testid: 'upper' });
    press('Escape');
    expect(byTestId('upper')).toBeNull();
    expect(routes).toEqual([]);
    press('Escape');
    expect(routes).toEqual([{ name: 'home' }]);
  });

  it('claims a finished mission, reloads the list and shows the claimed row', async () => {
    let claimed = false;
    const claimMission = vi.fn(async () => {
      claimed = true;
      return answer;
    });
    const { achievement } = mount(tab(), { claimMission, missions: async () => missions(claimed) });
    await settle();
    expect(document.querySelectorAll('[data-testid="mission-claim"]')).toHaveLength(1);
    byTestId('mission-claim')!.click();
    await settle();
    await settle();
    expect(claimMission).toHaveBeenCalledWith('mi2');
    expect(achievement).toHaveBeenCalledWith('Play for 20 minutes', '+150 Coins');
    expect(document.querySelector('[data-id="mi2"] [data-testid="mission-claimed"]')).not.toBeNull();
    expect(byTestId('mission-claim')).toBeNull();
  });

  it('reloads quietly when another device claimed first', async () => {
    document.body.append(Object.assign(document.createElement('div'), { className: 'toasts' }));
    const listed = vi.fn(async () => missions());
    mount(tab(), { claimMission: async () => Promise.reject(new ApiError('ALREADY_CLAIMED', 'x', 409)), missions: listed });
    await settle();
    byTestId('mission-claim')!.click();
    await settle();
    await settle();
    expect(listed).toHaveBeenCalledTimes(2);
    expect(document.querySelectorAll('.qx-toast')).toHaveLength(0);
  });

  it('shows the chest, today\'s missions without details and the grid toggle on the daily tab', async () => {
    mount(tab('daily'), {});
    await settle();
    expect(byTestId('daily-claim-inline')!.textContent).toBe('Open the chest');
    expect(document.querySelector('.ms-today')!.textContent).toBe("Today's missions");
    expect(document.querySelector('.ms-line')).toBeNull();
    byTestId('ladder-toggle')!.click();
    expect(byTestId('chest-card')!.querySelectorAll('.rw-cell')).toHaveLength(30);
  });

  it.each([
    ['events', tab('events'), 'No event right now.'],
    ['an empty list', tab(), 'No missions right now.'],
  ])('says so for %s', async (_name, route, text) => {
    mount(route, { missions: async () => [] });
    await settle();
    expect(document.querySelector('.ms-body')!.textContent).toContain(text);
  });

  it('shows an error with a retry when the list fails, and loads again from it', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    let fail = true;
    mount(tab(), { missions: async () => (fail ? Promise.reject(new ApiError('INTERNAL', 'x', 500)) : missions()) });
    await settle();
    expect(warn).toHaveBeenCalledWith('[missions] load failed', expect.any(ApiError));
    expect(byTestId('error')).not.toBeNull();
    fail = false;
    byTestId('retry')!.click();
    await settle();
    expect(document.querySelectorAll('.ms-row')).toHaveLength(2);
    warn.mockRestore();
  });
});
