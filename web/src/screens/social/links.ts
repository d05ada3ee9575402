// Links people can share: to a profile, a clip or a game, on the platform's web pages.
import { settings } from '../../base/settings';

interface PageLocation {
  protocol: string;
  hostname: string;
  origin: string;
}

interface Platform {
  origin: string;
  domain: string;
}

const platform: Platform = { origin: settings.platformOrigin, domain: settings.platformDomain };

function isPlatformHost(hostname: string, domain: string): boolean {
  const host = hostname.toLowerCase();
  // A subdomain matches on a dot boundary only, so "evilfyx.example" is not "fyx.example".
  return host === domain || host.endsWith(`.${domain}`) || host === 'localhost' || host === '127.0.0.1';
}

/** The page's own origin when it is the platform's site (or a local one), else the platform origin. */
export function shareOrigin(location: PageLocation = globalThis.location, { origin, domain } = platform): string {
  const web = location.protocol === 'https:' || location.protocol === 'http:';
  return web && isPlatformHost(location.hostname, domain) ? location.origin : origin;
}

const link = (prefix: string) => (segment: string, origin: string = shareOrigin()) =>
  `${origin.replace(/\/$/, '')}/${prefix}/${encodeURIComponent(segment)}`;

export const profileShareUrl = link('u');
export const clipShareUrl = link('c');
export const gameShareUrl = link('games');
