// The mobile container's part of the start-up, loaded only on iOS and Android: sign-in with the
// device's game identity, the update gate, push, store purchases and rewarded ads.
import { detectPlatform } from '../api/platform';
import { raceTimeout } from '../base/clock';
import { platformHooks } from '../base/hooks';
import { nativeSettings } from '../base/native-settings';
import { settings } from '../base/settings';
import { safeStorage } from '../base/storage';
import { navigate } from '../router/router';
import { parseRoute } from '../router/route';
import { adConfig, createRewardedAds, type AdApi, type AdPlugin } from './ads';
import { nativeSignIn, type IdentityDeps, type IdentityPlugin, type SignInApi } from './identity';
import { createNativePurchases, type StoreApi, type StorePlugin } from './native-purchases';
import { confirmBundleWhenHomeShows, otaGate } from './ota-gate';
import { nativePlatform, nativePlugin } from './plugins';
import { setPurchaseAdapter } from './purchases';
import { createPush, type PushDeps, type PushPlugin } from './push';

export const SIGN_IN_RACE_MS = 8000;
export const AD_PRELOAD_DELAY_MS = 4000;
export const ASKED_KEY = 'fyx.push.asked';
const PLACEMENT_MAX = 48;

type NativeApi = SignInApi & StoreApi & AdApi & PushDeps['api'];
export type NativeOutcome = 'skipped' | 'guest' | 'already' | 'signed-in';

const walletStale = () => window.dispatchEvent(new Event('fyx:wallet-stale'));

function placementOf(payload: unknown): string {
  const placement: unknown = (payload as { placement?: unknown } | null)?.placement;
  return typeof placement === 'string' && placement.trim() ? placement.trim().slice(0, PLACEMENT_MAX) : 'game';
}

export async function nativeStartup(api: object, platformOrigin: string, identity: Partial<IdentityDeps> = {}): Promise<NativeOutcome> {
  const platform = nativePlatform();
  if (!platform || detectPlatform() === 'web' || typeof (api as Partial<SignInApi>).platformSignIn !== 'function') return 'skipped';
  const client = api as NativeApi;

  const purchases = createNativePurchases({
    plugin: nativePlugin<StorePlugin>('NativePurchases'),
    platform,
    api: client,
    productPrefix: settings.storeProductPrefix,
    onCredited: walletStale,
    onWalletStale: walletStale,
  });
  const ads = createRewardedAds({ plugin: nativePlugin<AdPlugin>('LevelPlay'), platform, api: client, cfg: adConfig(nativeSettings.ads) });
  const push = createPush({
    plugin: nativePlugin<PushPlugin>('PushNotifications'),
    platform,
    api: client,
    storage: safeStorage,
    open: (route) => navigate(parseRoute(`#${route}`)),
  });
  const registerPush = () => push.start({ prompt: false }).catch((error: unknown) => console.warn('[push] start', error));

  setPurchaseAdapter(purchases);
  platformHooks.gameHandlers = (slug) => ({ 'ads.rewarded': (payload) => ads.showRewarded(placementOf(payload), slug) });
  platformHooks.platformRewarded = (placement) => ads.showRewarded(placement);
  platformHooks.requestPush = () => push.start({ prompt: true });
  platformHooks.afterGame = () => {
    if (safeStorage.get(ASKED_KEY) !== null) return;
    safeStorage.set(ASKED_KEY, '1');
    return push.start({ prompt: true }).catch((error: unknown) => console.warn('[push] start', error));
  };

  // The sign-in goes on after the race is lost; see below for what a late success still does.
  const signIn = nativeSignIn({ plugin: nativePlugin<IdentityPlugin>('FyxIdentity'), platform, api: client, ...identity }).catch(() => 'guest' as const);
  const [raced] = await Promise.all([
    raceTimeout(signIn, SIGN_IN_RACE_MS, 'late' as const),
    otaGate(platformOrigin).catch((error: unknown) => console.warn('[ota] gate', error)),
  ]);
  const result = raced === 'late' ? 'guest' : raced;
  if (result === 'signed-in') push.forget();

  // Replayed purchases must go to the account the device ends up in, so they wait for the sign-in.
  void signIn.then(() => purchases.init()).catch((error: unknown) => console.warn('[iap] init', error));
  void registerPush();
  if (raced === 'late') {
    void signIn.then((late) => {
      if (late !== 'signed-in') return;
      push.forget();
      void registerPush();
      walletStale();
    });
  }
  setTimeout(() => void ads.preload(), AD_PRELOAD_DELAY_MS);
  void confirmBundleWhenHomeShows();
  return result;
}
