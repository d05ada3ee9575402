import { describe, expect, test } from 'vitest';
import { bootstrapRes, gameCard, otaCheckReq, otaCheckRes, otaReportReq, petekCell, petekEditReq, seoHeadQuery } from '../../src/contract';
import { examples } from '../../src/contract/examples';
import { accepts, issuesOf } from './helpers';

const slugs = (n: number) => Array.from({ length: n }, (_, i) => `game-${i}`);

describe('honeycomb edits', () => {
  test.each<[object, boolean]>([
    [{ remove: slugs(100), pin: slugs(100), order: slugs(200) }, true],
    [{ remove: slugs(101) }, false],
    [{ pin: slugs(101) }, false],
    [{ order: slugs(201) }, false],
    [{}, true],
  ])('%#', (body, ok) => expect(accepts(petekEditReq, body)).toBe(ok));

  test('an unknown field is refused', () => {
    expect(issuesOf(petekEditReq, { reset: true })[0]?.message).toMatch(/unrecognized key/i);
  });

  test('a mystery cell has no game', () => {
    expect(petekCell.parse({ slot: 3, kind: 'mystery' })).toEqual({ slot: 3, kind: 'mystery' });
  });
});

test('a game card may carry a bundled icon but no foreign or unsafe one', () => {
  expect(accepts(gameCard, { ...examples.gameCard, iconUrl: '/assets/sample-sky-dash-1a2b3c4d.webp' })).toBe(true);
  expect(accepts(gameCard, { ...examples.gameCard, iconUrl: '//evil.example/icon.png' })).toBe(false);
});

test('a game card may have no icon', () => {
  expect(accepts(gameCard, { ...examples.gameCard, iconUrl: null })).toBe(true);
  expect(accepts(gameCard, { ...examples.gameCard, iconUrl: 'javascript:alert(1)' })).toBe(false);
});

test('a bootstrap with a missing wallet keeps its other parts', () => {
  const parsed = bootstrapRes.parse(examples.bootstrapRes);
  expect(parsed.wallet).toBeNull();
  expect(parsed.errors).toEqual({ wallet: 'wallet service timed out' });
  expect(parsed.me?.handle).toBe('ayse_k');
});

test.each([
  ['/games/hex-runner', true],
  ['/' + 'a'.repeat(299), true],
  ['/' + 'a'.repeat(300), false],
  ['games', false],
  ['//evil.example/x', false],
])('page path %s -> %s', (path, ok) => expect(accepts(seoHeadQuery, { path })).toBe(ok));

describe('over-the-air updates', () => {
  const check = { platform: 'ios', nativeVersion: '1.4.2' };
  test.each<[object, boolean]>([
    [check, true],
    [{ ...check, nativeVersion: ' 1.4.2 ' }, true],
    [{ ...check, nativeVersion: '1.4 beta' }, false],
    [{ ...check, platform: 'web' }, false],
    [{ ...check, bundleVersion: '2.10.3' }, true],
    [{ ...check, bundleVersion: null }, true],
    [{ ...check, bundleVersion: 'v2' }, false],
    [{ ...check, bundleVersion: '1.' + '1'.repeat(31) }, false],
    [{ ...check, fingerprint: 'a'.repeat(15) }, false],
    [{ ...check, fingerprint: 'a'.repeat(64) }, true],
    [{ ...check, webHash: 'A'.repeat(64) }, false],
    [{ ...check, channel: 'Beta' }, false],
    [{ ...check, extra: 1 }, false],
  ])('check %j -> %s', (body, ok) => expect(accepts(otaCheckReq, body)).toBe(ok));

  const report = examples.otaReportReq;
  test.each<[object, boolean]>([
    [{ ...report, ms: 0 }, true],
    [{ ...report, ms: 3_600_000 }, true],
    [{ ...report, ms: 3_600_001 }, false],
    [{ ...report, message: 'x'.repeat(301) }, false],
    [{ ...report, code: 'x'.repeat(65) }, false],
    [{ ...report, bundleVersion: undefined }, false],
    [{ ...report, step: 'install' }, false],
  ])('report %#', (body, ok) => expect(accepts(otaReportReq, body)).toBe(ok));

  test('an answer without an update carries nothing else', () => {
    expect(otaCheckRes.parse({ status: 'none' })).toEqual({ status: 'none' });
    expect(accepts(otaCheckRes, { status: 'update', version: '2.0' })).toBe(false);
  });
});
