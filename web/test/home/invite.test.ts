import { describe, expect, it } from 'vitest';
import { ApiError } from '../../src/api/errors';
import { INVITE_KEY, parseInviteHash, redeemStoredInvite } from '../../src/home/invite';
import { memoryStore } from '../petek/fixtures';

describe('parseInviteHash', () => {
  it.each([
    ['#/invite/ab12cd', 'AB12CD', '#/'],
    ['#invite/ab12cd3', 'AB12CD3', '#/'],
    ['#/INVITE/Zz9900xx', 'ZZ9900XX', '#/'],
    ['#/invite/ab12cd/more?x=1', 'AB12CD', '#/'],
    ['#/invite/ab12cd?from=mail', 'AB12CD', '#/'],
    ['#/invite/%61b12cd', 'AB12CD', '#/'],
    // links to invites whose code cannot be valid still leave the address
    ['#/invite/abc', null, '#/'],
    ['#/invite/ab12cd34567', null, '#/'],
    ['#/invite/ab-12cd', null, '#/'],
    ['#/invite/%E0%A4%A', null, '#/'],
    ['#/invite/', null, '#/'],
    // not invite links: unchanged
    ['#/store', null, '#/store'],
    ['#/user/invite/ab12cd', null, '#/user/invite/ab12cd'],
    ['', null, ''],
  ])('%s gives code %s and hash %s', (hash, code, next) => {
    const { store, data } = memoryStore();
    expect(parseInviteHash(hash, store)).toEqual({ code, hash: next });
    expect(data.get(INVITE_KEY)).toBe(code ?? undefined);
  });

  it('keeps a stored code when a later invite link is invalid', () => {
    const { store, data } = memoryStore({ [INVITE_KEY]: 'AB12CD' });
    parseInviteHash('#/invite/x', store);
    expect(data.get(INVITE_KEY)).toBe('AB12CD');
  });
});

describe('redeemStoredInvite', () => {
  const refusal = (status: number) => new ApiError('SOME_CODE', 'refused', status);

  it('answers false without asking the server when no code is stored', async () => {
    const { store } = memoryStore();
    let asked = false;
    expect(await redeemStoredInvite({ redeemInvite: async () => void (asked = true) }, store)).toBe(false);
    expect(asked).toBe(false);
  });

  it('sends the stored code and forgets it once accepted', async () => {
    const { store, data } = memoryStore({ [INVITE_KEY]: 'AB12CD' });
    const sent: string[] = [];
    expect(await redeemStoredInvite({ redeemInvite: async (code) => void sent.push(code) }, store)).toBe(true);
    expect(sent).toEqual(['AB12CD']);
    expect(data.has(INVITE_KEY)).toBe(false);
  });

  it.each([
    [refusal(400), false],
    [refusal(404), false],
    [refusal(409), false],
    [refusal(401), true],
    [refusal(429), true],
    [refusal(500), true],
    [refusal(503), true],
    [new ApiError('NETWORK', 'offline', 0), true],
    [new TypeError('Failed to fetch'), true],
  ])('a refusal %o keeps the code: %s', async (error, kept) => {
    const { store, data } = memoryStore({ [INVITE_KEY]: 'AB12CD' });
    expect(await redeemStoredInvite({ redeemInvite: () => Promise.reject(error) }, store)).toBe(false);
    expect(data.get(INVITE_KEY)).toBe(kept ? 'AB12CD' : undefined);
  });

  it('keeps a code captured while an older one was being redeemed', async () => {
    const { store, data } = memoryStore({ [INVITE_KEY]: 'AB12CD' });
    const api = {
      redeemInvite: async () => {
        store.set(INVITE_KEY, 'NEW999');
      },
    };
    expect(await redeemStoredInvite(api, store)).toBe(true);
    expect(data.get(INVITE_KEY)).toBe('NEW999');
  });
});
