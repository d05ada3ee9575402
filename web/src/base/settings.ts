// Build settings of the web client (Vite env; `web/.env` holds a local build's values and the
// README lists them). Every module reads them from here.
const env = import.meta.env;

const text = (value: unknown): string => (typeof value === 'string' ? value : '');

export const settings = {
  /** "mock" runs the client on the in-page simulated backend. */
  apiMode: text(env.VITE_API_MODE),
  /** Platform API origin of the HTTP client; empty means the page's own origin. */
  apiOrigin: text(env.VITE_API_ORIGIN),
  /** Platform origin (invite links point there). */
  platformOrigin: (text(env.VITE_PLATFORM_ORIGIN) || 'https://fyx.example').replace(/\/+$/, ''),
  /** The platform's web domain: share links keep a page served from it (or a subdomain) on its own origin. */
  platformDomain: (text(env.VITE_PLATFORM_DOMAIN) || 'fyx.example').toLowerCase(),
  /** Store product ids of gem packs start with this reverse-domain prefix. */
  storeProductPrefix: text(env.VITE_STORE_PRODUCT_PREFIX) || 'example.fyx',
  /** Stylesheet URL of the icon-font service; empty uses only the shipped icons. */
  iconFontUrl: text(env.VITE_ICON_FONT_URL),
  /** Games run on "g-<slug>." + this domain, each on an origin of its own. */
  gameDomain: text(env.VITE_GAME_DOMAIN) || 'games.fyx.example',
  /** Mobile container: the ad network's app key and rewarded unit per platform; empty uses test units. */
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
  /** A development build (Vite's dev server). */
  dev: Boolean(env.DEV),
} as const;
