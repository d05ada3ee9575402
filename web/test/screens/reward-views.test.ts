// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { MissionView, RewardState } from '../../src/contract';
import { rewardLadder } from '../../src/mock/offers';
import { missionRow } from '../../src/screens/missions/row';
import { chestCard, ladderGrid, ladderToggle } from '../../src/screens/rewards/chest';

const state = (day: number, claimedToday: boolean): RewardState => ({ ladder: rewardLadder, day, claimedToday, nextAt: 0, firstOpenClaimed: true });

const HOUR = 3_600_000;
const mission = (over: Partial<MissionView>): MissionView => ({
  id: 'mi1',
  title: 'Play 3 different games',
  progress: 0,
  target: 3,
  reward: { type: 'coins', amount: 100 },
  claimed: false,
  endsAt: 8 * HOUR,
  ...over,
});

afterEach(() => {
  document.body.replaceChildren();
});

describe('chest card', () => {
  it('offers a ready chest with the streak, this week and a button that claims', () => {
    const onClaim = vi.fn();
    const { el, button } = chestCard(state(6, false), { claimTestid: 'daily-claim', onClaim });
    const cells = [...el.querySelectorAll<HTMLElement>('.rw-day')];
    expect(cells.map((c) => `${c.dataset.day}:${c.dataset.status}`)).toEqual(['1:claimed', '2:claimed', '3:claimed', '4:claimed', '5:claimed', '6:claimed', '7:today']);
    // Coin days show their number; the unicorn day its picture, named for readers.
    expect(cells[0]!.querySelector('b')!.textContent).toBe('1');
    expect(cells[0]!.title).toBe('+100 Coins');
    expect(cells[6]!.querySelector('img')!.alt).toBe('Day 7 Unicorn mount');
    expect(el.querySelector('.rw-title')!.textContent).toBe('Daily chest is ready!');
    expect(el.querySelector('.rw-line')!.textContent).toBe('Streak: day 7 · bigger tomorrow');
    expect(button.dataset.testid).toBe('daily-claim');
    expect(button.textContent).toBe('Open the chest');
    button.click();
    expect(onClaim).toHaveBeenCalledWith(button);
  });

  it('tells a player who opened today to come back, with the button disabled', () => {
    const { el, button } = chestCard(state(14, true), { claimTestid: 'x', onClaim: vi.fn() });
    expect(el.querySelector('.rw-title')!.textContent).toBe("Today's chest is open");
    expect(el.querySelector('.rw-line')!.textContent).toContain('Day 7, 14 and 30');
    expect(button.disabled).toBe(true);
    expect(button.textContent).toBe('Come back tomorrow');
    expect([...el.querySelectorAll<HTMLElement>('.rw-day')].map((c) => c.dataset.day)).toEqual(['8', '9', '10', '11', '12', '13', '14']);
  });
});

describe('30-day grid', () => {
  it('ticks claimed days, marks today and frames milestones', () => {
    const grid = ladderGrid(state(7, false));
    const cells = [...grid.querySelectorAll<HTMLElement>('.rw-cell')];
    expect(cells).toHaveLength(30);
    expect(cells.filter((c) => c.querySelector('.rw-check')).map((c) => c.dataset.day)).toEqual(['1', '2', '3', '4', '5', '6', '7']);
    expect(grid.querySelector('[aria-current="date"]')!.getAttribute('data-day')).toBe('8');
    expect(cells.filter((c) => c.classList.contains('milestone')).map((c) => c.dataset.day)).toEqual(['7', '14', '30']);
    expect(cells[13]!.textContent).toContain('+100 Gems + Cape');
  });

  it('opens inside its container and closes again from the toggle', () => {
    const container = document.createElement('div');
    const toggle = ladderToggle(state(0, false), container);
    expect(toggle.textContent).toContain('All 30 days');
    toggle.click();
    const grid = container.querySelector('.rw-grid')!;
    expect(toggle.getAttribute('aria-expanded')).toBe('true');
    expect(toggle.getAttribute('aria-controls')).toBe(grid.id);
    expect(toggle.textContent).toContain('Hide');
    toggle.click();
    expect(container.querySelector('.rw-grid')).toBeNull();
    expect(toggle.getAttribute('aria-expanded')).toBe('false');
    expect(toggle.textContent).toContain('All 30 days');
  });
});

describe('mission row', () => {
  const row = (over: Partial<MissionView>, details = true) => missionRow(mission(over), { details, now: 0, onClaim: vi.fn() });

  it('shows progress above the target as the target, with a full bar and a Claim button', () => {
    const el = row({ progress: 12, target: 10 });
    expect(el.dataset.done).toBe('true');
    expect(el.querySelector('.ms-line')!.textContent).toBe('+100 Coins · 8 h left · 10 / 10');
    const bar = el.querySelector<HTMLElement>('[role="progressbar"]')!;
    expect([bar.getAttribute('aria-valuenow'), bar.getAttribute('aria-valuemax')]).toEqual(['10', '10']);
    expect(bar.querySelector('i')!.style.width).toBe('100%');
    expect(el.querySelector('[data-testid="mission-claim"]')!.textContent).toBe('Claim');
  });

  it('counts a mission ending in 20 minutes as one hour left', () => {
    expect(row({ endsAt: HOUR / 3 }).querySelector('.ms-line')!.textContent).toContain('1 h left');
  });

  it.each([
    ['claimed', { progress: 3, claimed: true }, '[data-testid="mission-claimed"]', 'Claimed'],
    ['unfinished', { progress: 1 }, '.ms-reward', '100'],
  ])('ends an %s row with its chip', (_name, over, selector, text) => {
    const el = row(over);
    expect(el.querySelector('[data-testid="mission-claim"]')).toBeNull();
    expect(el.querySelector(selector)!.textContent).toContain(text);
  });

  it('leaves out the details line in the daily list and titles known ids from the tables', () => {
    const el = row({ id: 'play_10m', title: 'server title' }, false);
    expect(el.querySelector('.ms-line')).toBeNull();
    expect(el.querySelector('.ms-title')!.textContent).toBe('Play for 10 minutes');
    expect(el.dataset.id).toBe('play_10m');
  });
});
