// The sign-in tab: play as a guest, or sign in with a platform account when this device offers one.
import './signin.css';
import type { PlatformApi } from '../../api';
import { platformHooks, type PlatformHooks } from '../../base/hooks';
import { settings } from '../../base/settings';
import { onLanguageChange, t } from '../../i18n';
import type { Screen, ScreenContext } from '../../router/registry';
import { art } from '../../ui/art';
import { elem, icon } from '../../ui/elem';
import { liveText } from '../../ui/labels';
import { showToast } from '../../ui/sheet';
import { withLinks } from './finePrint';

export type OAuthProvider = 'apple' | 'google';

const providerNames: Readonly<Record<OAuthProvider, string>> = { apple: 'Apple', google: 'Google' };

/** Legal pages live on the platform's site: the desktop app's own origin serves none. */
export const legalUrl = (page: 'terms' | 'privacy'): string => `${settings.platformOrigin}/legal/${page}`;

export interface SignInDeps {
  api: Pick<PlatformApi, 'platformSignIn'>;
  hooks: Pick<PlatformHooks, 'oauthIdToken'>;
  refreshWallet: () => Promise<void>;
  goHome: () => void;
  setBusy: (busy: boolean) => void;
}

/** One provider sign-in; every way out leaves the buttons usable again. */
export async function signInWith(provider: OAuthProvider, deps: SignInDeps): Promise<void> {
  const { oauthIdToken } = deps.hooks;
  const { platformSignIn } = deps.api;
  if (!oauthIdToken || !platformSignIn) {
    showToast(t('signin.unavailable', { provider: providerNames[provider] }));
    return;
  }
  deps.setBusy(true);
  try {
    const token = await oauthIdToken(provider);
    if (!token) return; // the player backed out of the provider's own dialog
    const { idToken, nonce } = typeof token === 'string' ? { idToken: token, nonce: undefined } : token;
    await platformSignIn(provider, nonce === undefined ? { idToken } : { idToken, nonce });
    await deps.refreshWallet();
    deps.goHome();
  } catch (error) {
    console.warn('[signin]', error);
    showToast(t('signin.failed'));
  } finally {
    deps.setBusy(false);
  }
}

function providerMark(provider: OAuthProvider): HTMLElement {
  return elem('span', { class: `si-mark si-${provider}`, 'aria-hidden': 'true' }, provider === 'apple' ? 'A' : 'G');
}

export function signinScreen(ctx: ScreenContext): Screen {
  const play = elem(
    'button',
    { class: 'qx-btn primary wide', type: 'button', 'data-testid': 'signin-play', onclick: () => ctx.navigate({ name: 'home' }) },
    icon('play_arrow'),
    liveText(elem('span'), 'signin.play'),
  );
  const providerButton = (provider: OAuthProvider) =>
    elem(
      'button',
      { class: 'qx-btn wide si-provider', type: 'button', 'data-testid': `signin-${provider}` },
      providerMark(provider),
      liveText(elem('span'), `signin.${provider}`),
    );
  const apple = providerButton('apple');
  const google = providerButton('google');
  const buttons = [play, apple, google];
  const deps: SignInDeps = {
    api: ctx.api,
    hooks: platformHooks,
    refreshWallet: ctx.refreshWallet,
    goHome: () => ctx.navigate({ name: 'home' }),
    setBusy: (busy) => buttons.forEach((button) => (button.disabled = busy)),
  };
  apple.addEventListener('click', () => void signInWith('apple', deps));
  google.addEventListener('click', () => void signInWith('google', deps));

  const fine = elem('p', { class: 'si-fine', 'data-testid': 'signin-fine' });
  const drawFine = () =>
    fine.replaceChildren(
      ...withLinks(t('signin.fine'), {
        terms: { href: legalUrl('terms'), label: t('signin.terms') },
        privacy: { href: legalUrl('privacy'), label: t('signin.privacy') },
      }),
    );
  drawFine();
  ctx.disposables.add(onLanguageChange(drawFine));

  const el = elem(
    'div',
    { class: 'si-screen theme-dark', 'data-testid': 'tab-signin' },
    elem('img', { class: 'si-bg', src: art.splashBg, alt: '', draggable: 'false' }),
    elem(
      'main',
      { class: 'si-body' },
      elem('img', { class: 'si-logo', src: art.logo, alt: 'FYX', draggable: 'false' }),
      elem('img', { class: 'si-mascot', src: art.mascotCheer, alt: '', draggable: 'false' }),
      liveText(elem('h1', { class: 'title' }), 'signin.title'),
      liveText(elem('p', { class: 'si-sub' }), 'signin.sub'),
      elem('div', { class: 'si-actions' }, ...buttons),
      fine,
    ),
  );
  return { el };
}
