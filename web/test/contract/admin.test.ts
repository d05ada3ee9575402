import { describe, expect, test } from 'vitest';
import {
  adminUserQuery, aiBudgetReq, banReq, flagKey, flagSetReq, muteReq, reportQuery, reviewQueueQuery, safetyCaseQuery,
  takedownCreateReq, totpVerifyReq,
} from '../../src/contract';
import { accepts } from './helpers';

const commandId = '6f1c2b9e-3c1a-4d8e-9a57-2f0e4c1b7d3a';

test.each([['012345', true], ['12345', false], ['1234567', false], ['12345a', false]])('authenticator code %s -> %s', (code, ok) =>
  expect(accepts(totpVerifyReq, { code })).toBe(ok),
);

describe('player sanctions', () => {
  test('a ban without end has a null until; a mute needs one', () => {
    expect(banReq.parse({ until: null, commandId })).toEqual({ reason: '', until: null, commandId });
    expect(accepts(banReq, { commandId })).toBe(false);
    expect(accepts(muteReq, { commandId })).toBe(false);
    expect(accepts(muteReq, { until: 1, commandId, reason: 'x'.repeat(201) })).toBe(false);
  });

  test('a mutation without a command id is refused', () => {
    expect(accepts(banReq, { until: null })).toBe(false);
    expect(accepts(banReq, { until: null, commandId: 'cmd-1' })).toBe(false);
  });
});

test.each([[0, false], [0.01, true], [10_000, true], [10_001, false]])('AI budget of %d dollars -> %s', (dailyUsd, ok) =>
  expect(accepts(aiBudgetReq, { dailyUsd, ultraStopShare: 0.5, commandId })).toBe(ok),
);

test.each([[0, true], [1, true], [1.1, false]])('ultra stop share %d -> %s', (ultraStopShare, ok) =>
  expect(accepts(aiBudgetReq, { dailyUsd: 5, ultraStopShare, commandId })).toBe(ok),
);

describe('list filters', () => {
  test.each<[string, { parse: (v: unknown) => unknown }, object]>([
    ['reports list open ones', reportQuery, { state: 'open', limit: 25 }],
    ['safety cases list all', safetyCaseQuery, { state: 'all', limit: 25 }],
    ['the review queue lists every kind', reviewQueueQuery, { kind: 'all', limit: 25 }],
    ['user search is empty', adminUserQuery, { q: '', limit: 25 }],
  ])('by default %s', (_, schema, expected) => expect(schema.parse({})).toEqual(expected));

  test('search text is trimmed before its length is checked', () => {
    expect(adminUserQuery.parse({ q: `  ${'a'.repeat(64)}  ` }).q).toHaveLength(64);
    expect(accepts(adminUserQuery, { q: 'a'.repeat(65) })).toBe(false);
  });

  test('a report state of "all" is accepted; an unknown one is not', () => {
    expect(accepts(reportQuery, { state: 'all' })).toBe(true);
    expect(accepts(reportQuery, { state: 'closed' })).toBe(false);
  });
});

test.each<[object, boolean]>([
  [{ claimant: 'R', work: 'W' }, true],
  [{ claimant: '   ', work: 'W' }, false],
  [{ claimant: 'R', work: 'x'.repeat(1001) }, false],
  [{ claimant: 'x'.repeat(301), work: 'W' }, false],
])('takedown %#', (change, ok) =>
  expect(accepts(takedownCreateReq, { target: { type: 'clip', id: 'c_1' }, commandId, ...change })).toBe(ok),
);

describe('flags', () => {
  test.each([['ai.breaker', true], ['ab', true], ['a', false], ['AI', false], ['x'.repeat(65), false]])('key %s -> %s', (key, ok) =>
    expect(accepts(flagKey, key)).toBe(ok),
  );

  test('a flag change defaults to the global scope', () => {
    expect(flagSetReq.parse({ value: { on: true }, commandId })).toEqual({ value: { on: true }, scope: 'global', scopeId: null, commandId });
  });
});
