// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../src/api/errors';
import { isOfflineError } from '../../src/ui/offline';

afterEach(() => vi.restoreAllMocks());

describe('isOfflineError', () => {
  it.each([
    ['Chromium fetch failure', true, new TypeError('Failed to fetch'), true],
    ['Firefox network failure', true, new TypeError('NetworkError when attempting to fetch resource.'), true],
    ['WebKit load failure', true, new TypeError('Load failed'), true],
    ['other type error', true, new TypeError('x is not a function'), false],
    ['plain error mentioning fetch', true, new Error('fetch failed'), false],
    ['API network error while online', true, new ApiError('NETWORK', 'Failed to fetch'), false],
    ['API error while offline', false, new ApiError('NETWORK', 'offline'), true],
    ['anything while offline', false, 'boom', true],
    ['nothing while online', true, undefined, false],
  ])('%s', (_, online, error, expected) => {
    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(online);
    expect(isOfflineError(error)).toBe(expected);
  });
});
