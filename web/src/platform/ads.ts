// Rewarded video ads through the container's ad-network plug-in. The server decides every reward:
// it opens the ad session, takes the completed view and hands out the receipt; the client only
// shows the ad and passes the receipt on.
import { isApiError } from '../api/errors';
import type { NativePlatform } from './plugins';
import { withTimeout } from './plugins';

export const COMPLETE_DELAYS_MS = [0, 800, 1500, 2500, 4000, 6000] as const;
const READY_TIMEOUT_MS = 5000;
const USER_ID_TIMEOUT_MS = 5000;
const SHOW_TIMEOUT_MS = 180000;
const NETWORK = 'levelplay';

export interface AdUnit {
  appKey: string;
  rewardedUnit: string;
}

/** Per platform: the app key and rewarded unit, and whether the key is a built-in test key. */
export interface AdConfig {
  ios: AdUnit & { debug: boolean };
  android: AdUnit & { debug: boolean };
}

// Placeholder test keys, used until a build sets its own; the plug-in runs them in debug mode.
const DEFAULT_UNITS: Record<NativePlatform, AdUnit> = {
  ios: { appKey: 'f1a2b3c4', rewardedUnit: 'fyxrewardedios01' },
  android: { appKey: 'f1a2b3c5', rewardedUnit: 'fyxrewardedand01' },
};

/** The ad configuration from the build settings; a platform's pair counts only when both are set. */
export function adConfig(set: Record<NativePlatform, { appKey: string; rewardedUnit: string }>): AdConfig {
  const defaultKeys = Object.values(DEFAULT_UNITS).map((unit) => unit.appKey);
  const pick = (platform: NativePlatform) => {
    const appKey = set[platform].appKey.trim();
    const rewardedUnit = set[platform].rewardedUnit.trim();
    const unit = appKey && rewardedUnit ? { appKey, rewardedUnit } : DEFAULT_UNITS[platform];
    return { ...unit, debug: defaultKeys.includes(unit.appKey) };
  };
  return { ios: pick('ios'), android: pick('android') };
}

export type ShowResult = { rewarded: true; receipt: string } | { rewarded: false; reason: 'disabled' | 'error' | 'noFill' | 'closed' | 'capped' };

export interface AdPlugin {
  addListener(event: string, handler: (event: any) => void): Promise<unknown>;
  getTrackingAuthorizationStatus?: () => Promise<{ status?: string } | undefined>;
  requestTrackingAuthorization?: () => Promise<unknown>;
  initialize(options: { appKey: string; adaptersDebug: boolean; consent: { gdprConsent: boolean; ccpaDoNotSell: boolean; coppa: boolean } }): Promise<unknown>;
  loadRewarded(options: { adUnitId: string }): Promise<unknown>;
  isReady(options: { format: string; adUnitId: string }): Promise<{ ready?: boolean } | undefined>;
  setDynamicUserId(options: { userId: string }): Promise<{ valid?: boolean } | undefined>;
  showRewarded(options: { adUnitId: string; placementName: string }): Promise<{ shown?: boolean; rewarded?: boolean; error?: { code?: unknown; message?: string } } | undefined>;
}

export interface AdApi {
  adStart?: (body: { placement: string; gameSlug?: string; network: 'levelplay' }) => Promise<{ adSessionId: string; allowed: boolean; reason?: string }>;
  adComplete?: (body: { adSessionId: string; network: 'levelplay' }) => Promise<{ receipt: string }>;
  adRedeem?: (body: { receipt: string }) => Promise<unknown>;
}

export interface AdDeps {
  plugin: AdPlugin | undefined;
  platform: NativePlatform;
  api: AdApi;
  cfg: AdConfig;
  sleep?: (ms: number) => Promise<void>;
  completeDelaysMs?: readonly number[];
}

export interface RewardedAds {
  preload(): Promise<void>;
  showRewarded(placement: string, gameSlug?: string): Promise<ShowResult>;
}

const refusal = (reason: 'disabled' | 'error' | 'noFill' | 'closed' | 'capped'): ShowResult => ({ rewarded: false, reason });

/** The server's reason for not allowing an ad, as a show result. */
export const refusalReason = (reason: string | undefined): 'capped' | 'disabled' => (reason === 'capped' ? 'capped' : 'disabled');

const defaultSleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

export function createRewardedAds(deps: AdDeps): RewardedAds {
  const { plugin, platform, api } = deps;
  const unit = deps.cfg[platform];
  const sleep = deps.sleep ?? defaultSleep;
  const delays = deps.completeDelaysMs ?? COMPLETE_DELAYS_MS;
  let initialising: Promise<boolean> | null = null;
  let loaded = false;
  let loading = false;
  let busy = false;

  const ours = (event: { format?: unknown; adUnitId?: unknown } | undefined) => event?.format === 'rewarded' && event.adUnitId === unit.rewardedUnit;

  const runInit = async (ads: AdPlugin): Promise<boolean> => {
    try {
      await ads.addListener('loaded', (event) => {
        if (ours(event)) [loaded, loading] = [true, false];
      });
      await ads.addListener('loadFailed', (event) => {
        if (ours(event)) [loaded, loading] = [false, false];
      });
    } catch {
      // Without load events an ad is still found ready through isReady before showing.
    }
    if (platform === 'ios' && ads.getTrackingAuthorizationStatus && ads.requestTrackingAuthorization) {
      try {
        const status = (await ads.getTrackingAuthorizationStatus())?.status ?? 'notDetermined';
        if (status === 'notDetermined') await ads.requestTrackingAuthorization();
      } catch {
        // Ads run without tracking consent.
      }
    }
    try {
      await ads.initialize({
        appKey: unit.appKey,
        adaptersDebug: unit.debug,
        consent: { gdprConsent: false, ccpaDoNotSell: false, coppa: false },
      });
      return true;
    } catch (error) {
      console.warn('[ads] levelplay init', error);
      return false;
    }
  };

  const init = (): Promise<boolean> => {
    if (!plugin) return Promise.resolve(false);
    if (!initialising) {
      const attempt = runInit(plugin);
      initialising = attempt;
      void attempt.then((ok) => {
        if (!ok && initialising === attempt) initialising = null;
      });
    }
    return initialising;
  };

  const preload = async (): Promise<void> => {
    if (loaded || loading || !plugin) return;
    if (!(await init()) || loaded || loading) return;
    loading = true;
    try {
      await plugin.loadRewarded({ adUnitId: unit.rewardedUnit });
    } catch {
      loading = false;
    }
  };

  const complete = async (adSessionId: string, gameSlug: string | undefined): Promise<ShowResult> => {
    for (const delay of delays) {
      if (delay > 0) await sleep(delay);
      let receipt: string;
      try {
        if (!api.adComplete) return refusal('error');
        receipt = (await api.adComplete({ adSessionId, network: NETWORK })).receipt;
      } catch (error) {
        if (isApiError(error, 'RECEIPT_INVALID') && (error.detail as { retry?: unknown } | undefined)?.retry === true) continue;
        if (isApiError(error, 'CAPPED')) return refusal('capped');
        console.warn('[ads] complete', error);
        return refusal('error');
      }
      if (gameSlug === undefined) {
        try {
          if (!api.adRedeem) throw new Error('redeem not offered');
          await api.adRedeem({ receipt });
        } catch (error) {
          console.warn('[ads] redeem', error);
          return refusal('error');
        }
      }
      return { rewarded: true, receipt };
    }
    return refusal('error');
  };

  const show = async (ads: AdPlugin, placement: string, gameSlug: string | undefined): Promise<ShowResult> => {
    if (!(await init())) return refusal('error');
    const ready = await withTimeout(() => ads.isReady({ format: 'rewarded', adUnitId: unit.rewardedUnit }), { ready: false }, READY_TIMEOUT_MS);
    if (ready?.ready !== true) {
      loaded = false;
      return refusal('noFill');
    }
    let session: { adSessionId: string; allowed: boolean; reason?: string };
    try {
      if (!api.adStart) return refusal('error');
      session = await api.adStart({ placement, ...(gameSlug === undefined ? {} : { gameSlug }), network: NETWORK });
    } catch {
      return refusal('error');
    }
    if (!session.allowed) return refusal(refusalReason(session.reason));
    const user = await withTimeout(() => ads.setDynamicUserId({ userId: session.adSessionId }), { valid: false }, USER_ID_TIMEOUT_MS);
    if (user?.valid === false) return refusal('error');
    loaded = false;
    const shown = await withTimeout(
      () => ads.showRewarded({ adUnitId: unit.rewardedUnit, placementName: placement }),
      { shown: false, rewarded: false, error: { code: 0, message: 'timeout' } },
      SHOW_TIMEOUT_MS,
    );
    if (shown?.shown !== true) return refusal(Number(shown?.error?.code) === -1 ? 'noFill' : 'error');
    if (shown.rewarded !== true) return refusal('closed');
    return complete(session.adSessionId, gameSlug);
  };

  return {
    preload,
    async showRewarded(placement, gameSlug) {
      if (!plugin) return refusal('disabled');
      if (busy) return refusal('error');
      busy = true;
      try {
        return await show(plugin, placement, gameSlug);
      } catch (error) {
        console.warn('[ads] show', error);
        return refusal('error');
      } finally {
        busy = false;
        void preload();
      }
    },
  };
}
