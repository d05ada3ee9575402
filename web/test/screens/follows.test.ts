import { describe, expect, it } from 'vitest';
import { isMutual } from '../../src/screens/social';

describe('isMutual', () => {
  it.each([
    [{ isFollowing: true, followsYou: true }, true],
    [{ isFollowing: true, followsYou: false }, false],
    [{ isFollowing: false, followsYou: true }, false],
    [{ followsYou: true }, false],
    [{}, false],
  ])('%j is %s', (profile, mutual) => {
    expect(isMutual(profile)).toBe(mutual);
  });
});
