import { describe, expect, it } from 'vitest';
import type { ReportView, ReviewItem } from '../../src/contract';
import { pageFromHash } from '../../src/admin/frame';
import { pagesFor } from '../../src/admin/labels';
import { entriesOf, mergeQueue, tabCount, visibleTabs } from '../../src/admin/queue';
import { adminSwitches, switchIsOn, switchIsUnusual } from '../../src/admin/pages/flags';
import { reportActions } from '../../src/admin/pages/reports';
import { budgetInput, budgetShare, groupBar, meterFill } from '../../src/admin/pages/spend';
import { takedownToast } from '../../src/admin/pages/takedowns';
import { banUntil, confirmsHandle, muteUntil } from '../../src/admin/pages/users';

const owner = { handle: 'ali', displayName: 'Ali', heroId: 'knight' };
const item = (kind: ReviewItem['kind'], id: string, createdAt: number) =>
  ({ kind, id, title: id, owner, createdAt, dueAt: createdAt, findings: [], previewUrl: null, shots: [], state: 'pending' }) as unknown as ReviewItem;
const report = (id: string, createdAt: number) => ({ id, createdAt }) as unknown as ReportView;

describe('review queue', () => {
  const entries = mergeQueue([item('make', '42', 1), item('clip', '42', 5), item('upload', '9', 3)], [report('42', 4), report('7', 2)]);

  it('merges items and reports newest first, with ids that keep a review and a report apart', () => {
    expect(entries.map((e) => e.id)).toEqual(['r:clip:42', 'p:42', 'r:upload:9', 'p:7', 'r:make:42']);
    expect(entriesOf(entries, 'report').map((e) => e.id)).toEqual(['p:42', 'p:7']);
  });

  it.each([
    ['all', null, 5],
    ['all', { pending: 9, open: 3 }, 12],
    ['report', { pending: 0, open: 1 }, 2],
    ['report', { pending: 0, open: 6 }, 6],
    // Nine pending, two of them loaded as other kinds: the make tab shows seven, not its one loaded row.
    ['make', { pending: 9, open: 0 }, 7],
    ['make', { pending: 1, open: 0 }, 1],
    ['clip', { pending: 50, open: 50 }, 1],
  ] as const)('%s tab with counts %j shows %d', (tab, counts, n) => expect(tabCount(entries, tab, counts)).toBe(n));

  it('shows the main tabs always and the others only when they hold something', () => {
    expect(visibleTabs(entries, null)).toEqual(['all', 'make', 'report', 'upload', 'clip']);
    expect(visibleTabs([], { pending: 0, open: 0 })).toEqual(['all', 'make', 'report']);
  });
});

describe('pages per role', () => {
  it.each([
    [['admin'], ['review', 'reports', 'takedowns', 'safety', 'games', 'users', 'overview', 'spend', 'cores', 'ledger', 'audit', 'flags']],
    [['moderator'], ['review', 'reports', 'takedowns', 'games', 'users', 'overview', 'spend', 'cores']],
    [['finance'], ['users', 'overview', 'spend', 'cores', 'ledger']],
    [['support'], ['reports', 'users', 'ledger']],
    [['support', 'finance'], ['reports', 'users', 'overview', 'spend', 'cores', 'ledger']],
    [[], []],
  ] as const)('%j', (roles, ids) => expect(pagesFor(roles).map((p) => p.id)).toEqual(ids));

  it.each([
    ['#/flags', 'review'],
    ['#/games', 'games'],
    ['#/games/extra?x=1', 'games'],
    ['', 'review'],
    ['#/nope', 'review'],
  ])('for a moderator %s opens %s', (hash, id) => expect(pageFromHash(hash, pagesFor(['moderator']).map((p) => p.id))).toBe(id));
});

describe('spending arithmetic', () => {
  it.each([
    [0, 100, 0, 1],
    [50, 100, 50, 50],
    [250, 100, 100, 100],
    [1, 0, 100, 100],
  ])('%d of a %d budget: share %d, fill %d', (usd, budget, share, fill) => {
    expect(budgetShare(usd, budget)).toBe(share);
    expect(meterFill(usd, budget)).toBe(fill);
  });

  it.each([
    [0, 40, 2],
    [10, 40, 25],
    [40, 40, 100],
    [0, 0, 2],
  ])('group bar of %d against %d is %d%%', (usd, largest, width) => expect(groupBar(usd, largest)).toBe(width));

  it.each([
    ['50', '80', { dailyUsd: 50, ultraStopShare: 0.8 }],
    ['10000', '0', { dailyUsd: 10000, ultraStopShare: 0 }],
    ['0', '50', 'Günlük bütçe 0’dan büyük ve en çok 10000 olmalı.'],
    ['10001', '50', 'Günlük bütçe 0’dan büyük ve en çok 10000 olmalı.'],
    ['', '50', 'Günlük bütçe 0’dan büyük ve en çok 10000 olmalı.'],
    ['50', '101', 'Ultra yüzdesi 0 ile 100 arasında olmalı.'],
    ['50', '-5', 'Ultra yüzdesi 0 ile 100 arasında olmalı.'],
  ])('budget fields %s / %s', (daily, percent, expected) => expect(budgetInput(daily, percent)).toEqual(expected));
});

describe('operations rules', () => {
  it('with no flags stored the stop switches read off and the features on, none unusual', () => {
    expect(adminSwitches.map((sw) => switchIsOn(sw, undefined))).toEqual([false, true, true, true, true, false]);
    expect(adminSwitches.some((sw) => switchIsUnusual(sw, switchIsOn(sw, undefined)))).toBe(false);
  });

  it.each([
    ['maintenance', true, true, true],
    ['makes.enabled', false, false, true],
    ['makes.enabled', 'yes', true, false],
  ])('%s set to %j reads on=%j, unusual=%j', (key, value, on, unusual) => {
    const sw = adminSwitches.find((s) => s.key === key)!;
    const flag = { key, value, scope: 'global' as const, scopeId: null, updatedAt: 0, updatedBy: 'x' };
    expect(switchIsOn(sw, flag)).toBe(on);
    expect(switchIsUnusual(sw, on)).toBe(unusual);
  });

  it('ban and mute lengths', () => {
    expect(banUntil(0, 1000)).toBeNull();
    expect(banUntil(7, 1000)).toBe(1000 + 7 * 86_400_000);
    expect(muteUntil(0, 1000)).toBe(0);
    expect(muteUntil(3, 1000)).toBe(1000 + 3 * 86_400_000);
  });

  it.each([
    ['@ali', true],
    [' ali ', true],
    ['@veli', false],
    ['', false],
  ])('delete confirmation %j', (typed, ok) => expect(confirmsHandle(typed, 'ali')).toBe(ok));

  it('the child-safety action is offered only for child-safety reports', () => {
    expect(reportActions({ reason: 'child_safety' }).map(([a]) => a)).toContain('child_safety');
    expect(reportActions({ reason: 'spam' }).map(([a]) => a)).not.toContain('child_safety');
  });

  it.each([
    [{ strikes: 3, ownerBanned: true }, 'Kaldırıldı. 3. ihlal: sahibi kalıcı banlandı.'],
    [{ strikes: 1, ownerBanned: false }, 'Kaldırıldı. Sahibinin ihlal sayısı: 1/3.'],
  ])('takedown toast %j', (view, text) => expect(takedownToast(view)).toBe(text));
});
