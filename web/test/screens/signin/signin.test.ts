// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { t } from '../../../src/i18n';
import { withLinks } from '../../../src/screens/signin/finePrint';
import { legalUrl, signInWith, type SignInDeps } from '../../../src/screens/signin/signin';

const toasts = () => [...document.querySelectorAll('.qx-toast')].map((toast) => toast.textContent);

beforeEach(() => document.body.replaceChildren(Object.assign(document.createElement('div'), { className: 'toasts' })));
afterEach(() => vi.restoreAllMocks());

describe('withLinks', () => {
  const links = { terms: { href: 'https://p.test/legal/terms', label: 'Terms' }, privacy: { href: 'https://p.test/legal/privacy', label: 'Privacy' } };

  it('puts link elements where the placeholders were, in the sentence order of the language', () => {
    const host = document.createElement('p');
    host.append(...withLinks('Lies {privacy}, dann {terms}.', links));
    expect(host.textContent).toBe('Lies Privacy, dann Terms.');
    const anchors = [...host.querySelectorAll('a')];
    expect(anchors.map((a) => [a.getAttribute('href'), a.target, a.rel])).toEqual([
      ['https://p.test/legal/privacy', '_blank', 'noopener noreferrer'],
      ['https://p.test/legal/terms', '_blank', 'noopener noreferrer'],
    ]);
  });

  it('keeps markup in a translation as text and unknown placeholders as written', () => {
    const host = document.createElement('p');
    host.append(...withLinks('<b>x</b> {terms} {other}', links));
    expect(host.querySelector('b')).toBeNull();
    expect(host.textContent).toBe('<b>x</b> Terms {other}');
  });

  it('points the legal links at the platform site, not the app origin', () => {
    expect(legalUrl('terms')).toMatch(/^https:\/\/[^/]+\/legal\/terms$/);
    expect(legalUrl('privacy')).toMatch(/^https:\/\/[^/]+\/legal\/privacy$/);
  });
});

describe('signInWith', () => {
  function deps(overrides: Partial<SignInDeps> = {}) {
    const busy: boolean[] = [];
    const base: SignInDeps = {
      api: { platformSignIn: vi.fn(async () => 'signed-in' as const) },
      hooks: { oauthIdToken: vi.fn(async () => 'token-1') },
      refreshWallet: vi.fn(async () => undefined),
      goHome: vi.fn(),
      setBusy: (value) => busy.push(value),
    };
    return { deps: { ...base, ...overrides }, busy };
  }

  it.each([
    ['no token provider', { hooks: {} }],
    ['no platform sign-in', { api: {} }],
  ])('with %s tells the player and stays a guest', async (_case, overrides) => {
    const { deps: d, busy } = deps(overrides);
    await signInWith('google', d);
    expect(toasts()).toEqual([t('signin.unavailable', { provider: 'Google' })]);
    expect(busy).toEqual([]);
    expect(d.goHome).not.toHaveBeenCalled();
  });

  it.each([
    ['a bare token', 'tok', { idToken: 'tok' }],
    ['a token with a nonce', { idToken: 'tok', nonce: 'n1' }, { idToken: 'tok', nonce: 'n1' }],
  ])('signs in with %s, refreshes the wallet and goes home', async (_case, token, fields) => {
    const { deps: d, busy } = deps({ hooks: { oauthIdToken: async () => token } });
    await signInWith('apple', d);
    expect(d.api.platformSignIn).toHaveBeenCalledWith('apple', fields);
    expect(d.refreshWallet).toHaveBeenCalled();
    expect(d.goHome).toHaveBeenCalled();
    expect(busy).toEqual([true, false]);
  });

  it('stops quietly when the player backs out of the provider', async () => {
    const { deps: d, busy } = deps({ hooks: { oauthIdToken: async () => null } });
    await signInWith('apple', d);
    expect(d.api.platformSignIn).not.toHaveBeenCalled();
    expect(toasts()).toEqual([]);
    expect(busy).toEqual([true, false]);
  });

  it('reports a refused sign-in and frees the buttons', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    const { deps: d, busy } = deps({ api: { platformSignIn: vi.fn(async () => Promise.reject(new Error('401'))) } });
    await signInWith('google', d);
    expect(warn).toHaveBeenCalledWith('[signin]', expect.any(Error));
    expect(toasts()).toEqual([t('signin.failed')]);
    expect(d.goHome).not.toHaveBeenCalled();
    expect(busy).toEqual([true, false]);
  });
});
