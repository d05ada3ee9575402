import { describe, expect, it } from 'vitest';
import { followersAfter, isMutual } from '../../src/screens/social';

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

describe('followersAfter', () => {
  it.each([
    ['a follow adds one', 5, false, true, 6],
    ['an unfollow takes one', 5, true, false, 4],
    ['an unfollow at zero stays at zero', 0, true, false, 0],
    ['an answer that changes nothing changes nothing', 5, true, true, 5],
  ])('%s', (_case, followers, was, now, shown) => {
    expect(followersAfter(followers, was, now)).toBe(shown);
  });
});
