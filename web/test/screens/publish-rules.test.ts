import { describe, expect, it } from 'vitest';
import type { GameOwnerView } from '../../src/contract';
import { canSubmitGame, gameStatusTone, publishMissing } from '../../src/screens/publish/rules';

describe('gameStatusTone', () => {
  it.each([
    ['approved', 'ok'],
    ['rejected', 'bad'],
    ['disabled', 'bad'],
    ['private', 'wait'],
    ['in_review', 'wait'],
  ] as const)('%s reads %s', (status, tone) => {
    expect(gameStatusTone(status)).toBe(tone);
  });
});

describe('canSubmitGame', () => {
  const version = (test: { passed: boolean } | null) => ({
    n: 1,
    findings: [],
    test: test && { ...test, errors: [], shots: [] },
    review: { state: 'pending' as const },
  });
  it.each([
    ['private, test passed', 'private', version({ passed: true }), true],
    ['private, no test result yet', 'private', version(null), true],
    ['private, no version', 'private', null, true],
    ['private, test failed', 'private', version({ passed: false }), false],
    ['in review', 'in_review', version({ passed: true }), false],
    ['approved', 'approved', version({ passed: true }), false],
  ] as const)('%s: %s', (_case, status, currentVersion, can) => {
    expect(canSubmitGame({ status, currentVersion } as Pick<GameOwnerView, 'status' | 'currentVersion'>)).toBe(can);
  });
});

describe('publishMissing', () => {
  const full = { title: 'Sky', hasPack: true, hasIcon: true, category: 'arcade' as const };
  it.each([
    ['nothing filled in', { title: '', hasPack: false, hasIcon: false, category: '' as const }, ['title', 'pack', 'icon', 'category']],
    ['all there', full, []],
    ['a title of blanks', { ...full, title: '   ' }, ['title']],
    ['a title of 40 characters', { ...full, title: 'x'.repeat(40) }, []],
    ['a title of 41 characters', { ...full, title: 'x'.repeat(41) }, ['title']],
    ['a title padded past 40 by blanks', { ...full, title: ` ${'x'.repeat(40)} ` }, []],
    ['no icon nor category', { ...full, hasIcon: false, category: '' as const }, ['icon', 'category']],
  ])('%s', (_case, form, missing) => {
    expect(publishMissing(form)).toEqual(missing);
  });
});
