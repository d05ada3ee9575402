// Where the simulated backend finds the game packs: a web server holding every pack under one
// origin ("make web"), or the desktop shell, which serves each pack from an origin of its own.

export { DESKTOP_PACK_SCHEME } from '../base/bridge';

export type PackSite = { readonly origin: string } | { readonly scheme: string };

export interface PackLocation {
  packUrl: string;
  /** Exactly what the web view reports as the origin of the pack's messages. */
  gameOrigin: string;
}

export function packLocation(site: PackSite, pack: string): PackLocation {
  if ('scheme' in site) {
    // Built by hand: for a scheme of its own a browser's URL parser answers the origin "null".
    const gameOrigin = `${site.scheme}://${pack}`;
    return { packUrl: `${gameOrigin}/index.html`, gameOrigin };
  }
  const packUrl = `${site.origin.replace(/\/+$/, '')}/${pack}/index.html`;
  return { packUrl, gameOrigin: new URL(packUrl).origin };
}
