// Build settings only the mobile container's bridge reads. They live apart from `settings.ts` so
// that the core module, which every platform loads, does not carry them.
import { text } from './settings';

const env = import.meta.env;

export const nativeSettings = {
  /** The ad network's app key and rewarded unit per platform; empty uses test units. */
  ads: {
    ios: { appKey: text(env.VITE_AD_IOS_APP_KEY), rewardedUnit: text(env.VITE_AD_IOS_REWARDED_UNIT) },
    android: { appKey: text(env.VITE_AD_ANDROID_APP_KEY), rewardedUnit: text(env.VITE_AD_ANDROID_REWARDED_UNIT) },
  },
  /** Fingerprint of the native build this web bundle ships in; without one no update is downloaded. */
  nativeFingerprint: text(env.VITE_NATIVE_FINGERPRINT).trim(),
  /** Release channel the web-bundle updates come from. */
  updateChannel: text(env.VITE_UPDATE_CHANNEL).trim() || 'production',
  /** Hosts web-bundle downloads may come from besides the platform origin's, comma-separated in the env. */
  updateDownloadHosts: text(env.VITE_UPDATE_DOWNLOAD_HOSTS).split(',').map((host) => host.trim().toLowerCase()).filter(Boolean),
  /** The app's store pages, offered when this build must be updated from the store. */
  appStorePage: text(env.VITE_APP_STORE_PAGE) || 'https://apps.apple.com/search?term=FYX',
  playStorePage: text(env.VITE_PLAY_STORE_PAGE) || 'https://play.google.com/store/apps/details?id=example.fyx',
} as const;
