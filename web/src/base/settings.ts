// Build settings of the web client (Vite env; `web/.env` holds a local build's values and the
// README lists them). Every module reads them from here, or from `native-settings.ts` for the
// mobile container's.
const env = import.meta.env;

export const text = (value: unknown): string => (typeof value === 'string' ? value : '');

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
  /** A development build (Vite's dev server). */
  dev: Boolean(env.DEV),
} as const;
