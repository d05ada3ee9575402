import { describe, expect, test } from 'vitest';
import {
  analyticsBatch, analyticsEvent, gameLaunch, leaderboardPeriod, leaderboardQuery, playHeartbeatReq, saveMeta, saveSlot,
  scoreSubmitReq, skorBoardQuery,
} from '../../src/contract';
import { examples } from '../../src/contract/examples';
import { accepts } from './helpers';

test.each([[0, true], [120, true], [121, false], [-1, false], [1.5, false]])('heartbeat of %d active seconds -> %s', (activeSeconds, ok) =>
  expect(accepts(playHeartbeatReq, { playSessionId: 'ps_1', activeSeconds, visible: true })).toBe(ok),
);

describe('saves', () => {
  test.each([['main', true], ['slot_1-a', true], ['x'.repeat(32), true], ['x'.repeat(33), false], ['Main', false], ['', false]])(
    'slot %s -> %s',
    (slot, ok) => expect(accepts(saveSlot, slot)).toBe(ok),
  );
  test.each<[object, boolean]>([
    [{ progress: 0 }, true],
    [{ progress: 1 }, true],
    [{ progress: 1.01 }, false],
    [{ title: 'x'.repeat(80) }, true],
    [{ title: 'x'.repeat(81) }, false],
  ])('meta %j -> %s', (meta, ok) => expect(accepts(saveMeta, meta)).toBe(ok));
});

describe('leaderboards', () => {
  test.each([['all', true], ['2025-10-09', true], ['2025-W07', true], ['2025-W7', false], ['week', false]])('period %s -> %s', (period, ok) =>
    expect(accepts(leaderboardPeriod, period)).toBe(ok),
  );

  test.each([
    [{}, { scope: 'global', n: 20 }],
    [{ scope: 'daily', n: '1' }, { scope: 'daily', n: 1 }],
    [{ n: '100' }, { scope: 'global', n: 100 }],
  ])('query %j reads as %j', (query, expected) => expect(leaderboardQuery.parse(query)).toEqual(expected));

  test.each([[{ n: '0' }], [{ n: '101' }], [{ scope: 'monthly' }]])('query %j is refused', (query) =>
    expect(accepts(leaderboardQuery, query)).toBe(false),
  );

  test('the skor board defaults to 50 entries', () => expect(skorBoardQuery.parse({})).toEqual({ n: 50 }));

  test.each([[Infinity], [NaN], ['12']])('score %s is refused', (score) => expect(accepts(scoreSubmitReq, { score })).toBe(false));
});

describe('analytics', () => {
  const event = { name: 'level.start', at: 1 };
  test.each([
    [50, true],
    [51, false],
  ])('a batch of %d events -> %s', (n, ok) => expect(accepts(analyticsBatch, { events: Array(n).fill(event) })).toBe(ok));

  test.each<[object, boolean]>([
    [{ name: 'a:b_c.d' }, true],
    [{ name: 'x'.repeat(48) }, true],
    [{ name: 'x'.repeat(49) }, false],
    [{ name: 'Level' }, false],
    [{ props: { s: 'x'.repeat(200) } }, true],
    [{ props: { s: 'x'.repeat(201) } }, false],
    [{ props: { o: { nested: 1 } } }, false],
  ])('event %j -> %s', (change, ok) => expect(accepts(analyticsEvent, { ...event, ...change })).toBe(ok));
});

test('launch capabilities are a partial map of known names to positive integers', () => {
  const launch = examples.gameLaunch;
  expect(accepts(gameLaunch, { ...launch, caps: {} })).toBe(true);
  expect(accepts(gameLaunch, { ...launch, caps: { haptics: 0 } })).toBe(false);
  expect(accepts(gameLaunch, { ...launch, caps: { teleport: 1 } })).toBe(false);
  expect(accepts(gameLaunch, { ...launch, packUrl: 'javascript:alert(1)' })).toBe(false);
});
