import { describe, expect, it } from 'vitest';
import { allowedFrameOrigin, type FrameSourcePolicy } from '../../src/game/frame-source';
import { chromeInsets, formFactorOf } from '../../src/game/layout';

const PAGE = 'http://127.0.0.1:5173';
const dev: FrameSourcePolicy = { pageOrigin: PAGE, allowLoopbackHttp: true, shellGameScheme: 'fyx-game' };
const release: FrameSourcePolicy = { pageOrigin: 'https://app.fyx.example', allowLoopbackHttp: false };

describe('which addresses a game frame may load', () => {
  it.each([
    ['https pack', 'https://g-sky.games.fyx.example/b/1/index.html', 'https://g-sky.games.fyx.example', release, true],
    ['loopback http in development', 'http://127.0.0.1:5174/sky/index.html', 'http://127.0.0.1:5174', dev, true],
    ['localhost http in development', 'http://localhost:5174/sky/index.html', 'http://localhost:5174', dev, true],
    ['loopback http in a release', 'http://127.0.0.1:5174/sky/index.html', 'http://127.0.0.1:5174', release, false],
    ['http elsewhere', 'http://games.example/sky/index.html', 'http://games.example', dev, false],
    ['the shell game scheme', 'fyx-game://sky-dash/index.html', 'fyx-game://sky-dash', dev, true],
    ['the page own origin', `${PAGE}/sky/index.html`, PAGE, dev, false],
    ['a game origin that differs', 'https://g-sky.games.fyx.example/x', 'https://g-other.games.fyx.example', release, false],
    ['javascript:', 'javascript:alert(1)', 'null', dev, false],
    ['data:', 'data:text/html,<p>hi', 'null', dev, false],
    ['blob:', `blob:${PAGE}/1234`, PAGE, dev, false],
    ['about:', 'about:blank', 'null', dev, false],
    ['credentials in the URL', 'https://a:b@g-sky.games.fyx.example/', 'https://g-sky.games.fyx.example', release, false],
    ['not a URL', 'sky/index.html', PAGE, dev, false],
  ])('%s', (_name, url, gameOrigin, policy, allowed) => {
    expect(allowedFrameOrigin(url, gameOrigin, policy)).toBe(allowed ? gameOrigin : null);
  });
});

describe('layout', () => {
  const frame = { top: 50, left: 0, right: 800, bottom: 650 };
  it.each([
    ['button over the top-left corner', { top: 10, left: 10, right: 58, bottom: 70.4 }, { top: 20, left: 58, right: 0, bottom: 0 }],
    ['button beside the frame', { top: 0, left: 900, right: 950, bottom: 40 }, { top: 0, left: 0, right: 0, bottom: 0 }],
    ['no button', null, { top: 0, left: 0, right: 0, bottom: 0 }],
  ])('chrome: %s', (_name, button, chrome) => {
    expect(chromeInsets(frame, button)).toEqual(chrome);
  });

  it.each([
    [599, 'phone'],
    [600, 'tablet'],
    [899, 'tablet'],
    [900, 'desktop'],
  ])('form factor at %i px', (width, factor) => {
    expect(formFactorOf(width)).toBe(factor);
  });
});
