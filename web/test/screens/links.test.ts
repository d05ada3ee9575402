import { describe, expect, it } from 'vitest';
import { clipShareUrl, gameShareUrl, profileShareUrl, shareOrigin } from '../../src/screens/social/links';

const platform = { origin: 'https://fyx.example', domain: 'fyx.example' };
const at = (href: string) => {
  const url = new URL(href);
  return { protocol: url.protocol, hostname: url.hostname, origin: url.origin };
};

describe('shareOrigin', () => {
  it.each([
    ['the platform domain', 'https://fyx.example/discover', 'https://fyx.example'],
    ['a subdomain', 'https://www.fyx.example/x', 'https://www.fyx.example'],
    ['a subdomain in capitals', 'https://Play.FYX.example/', 'https://play.fyx.example'],
    ['a look-alike host', 'https://evilfyx.example/', 'https://fyx.example'],
    ['a host that only starts like it', 'https://fyx.example.evil.test/', 'https://fyx.example'],
    ['localhost', 'http://localhost:5173/', 'http://localhost:5173'],
    ['the loopback address', 'http://127.0.0.1:4173/', 'http://127.0.0.1:4173'],
    ['a foreign host', 'https://games.other.test/', 'https://fyx.example'],
    ['a non-web scheme on the platform host', 'ftp://fyx.example/', 'https://fyx.example'],
    ['the desktop shell origin', 'fyx-app://app/index.html', 'https://fyx.example'],
  ])('on %s', (_case, href, expected) => expect(shareOrigin(at(href), platform)).toBe(expected));
});

describe('share links', () => {
  it.each([
    [profileShareUrl, 'ayse_k', 'https://fyx.example', 'https://fyx.example/u/ayse_k'],
    [clipShareUrl, 'clip 1/2', 'https://fyx.example/', 'https://fyx.example/c/clip%201%2F2'],
    [gameShareUrl, 'sky-dash', 'http://localhost:5173', 'http://localhost:5173/games/sky-dash'],
    // Only one trailing slash is removed.
    [gameShareUrl, 'sky-dash', 'https://fyx.example//', 'https://fyx.example//games/sky-dash'],
  ])('%#: %s on %s', (build, segment, origin, expected) => expect(build(segment, origin)).toBe(expected));
});
