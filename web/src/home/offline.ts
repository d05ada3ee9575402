// The offline overlay: what happened, a retry, and the games that play without a connection.
import type { DownloadedGame } from '../base/hooks';
import type { Route } from '../router/route';
import { art } from '../ui/art';
import { elem, icon } from '../ui/elem';
import { liveText, releaseLabels } from '../ui/labels';
import { safeImageUrl } from '../ui/url';

export interface OfflineLayer {
  el: HTMLElement;
  show(): void;
  hide(): void;
  visible(): boolean;
  onRetry(handler: () => void): void;
  dispose(): void;
}

export interface OfflineOptions {
  /** Read on every show: platform code may list games at any time. */
  downloadedGames: () => readonly DownloadedGame[] | undefined;
  navigate: (route: Route) => void;
}

export function createOfflineLayer({ downloadedGames, navigate }: OfflineOptions): OfflineLayer {
  let retry: (() => void) | undefined;
  const device = elem('div', { class: 'device' });
  const el = elem(
    'div',
    { class: 'layer offline deep hidden', role: 'alert', 'data-testid': 'offline' },
    elem(
      'div',
      { class: 'card' },
      elem('img', { class: 'mascot', src: art.mascotThink, alt: '', draggable: 'false' }),
      liveText(elem('h2', { class: 'title' }), 'offline.title'),
      liveText(elem('p'), 'offline.text'),
      elem(
        'button',
        { class: 'qx-btn primary', type: 'button', 'data-testid': 'offline-retry', onclick: () => retry?.() },
        icon('refresh'),
        liveText(elem('span'), 'offline.retry'),
      ),
      device,
    ),
  );

  const hide = () => {
    el.classList.add('hidden');
  };

  function gameButton(game: DownloadedGame): HTMLButtonElement {
    const open = () => {
      hide();
      navigate({ name: 'play', slug: game.slug, source: 'resume' });
    };
    const iconUrl = safeImageUrl(game.iconUrl);
    return elem(
      'button',
      { class: 'qx-item', type: 'button', 'data-slug': game.slug, onclick: open },
      iconUrl ? elem('img', { class: 'ic', src: iconUrl, alt: '', draggable: 'false' }) : null,
      elem('span', { class: 'grow' }, elem('b', null, game.title), liveText(elem('small'), 'offline.playsOffline')),
    );
  }

  function render(): void {
    releaseLabels(device);
    const games = downloadedGames() ?? [];
    device.replaceChildren(
      ...(games.length ? [liveText(elem('h3'), 'offline.onDevice'), ...games.map(gameButton)] : []),
    );
  }

  return {
    el,
    show() {
      render();
      el.classList.remove('hidden');
    },
    hide,
    visible: () => !el.classList.contains('hidden'),
    onRetry(handler) {
      retry = handler;
    },
    dispose: () => releaseLabels(el),
  };
}
