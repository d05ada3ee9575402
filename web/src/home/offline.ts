// The offline overlay: what happened, a retry, and the games that play without a connection.
// While it shows it is a modal dialog: the layers it covers are inert and it holds the focus,
// which it gives back when it hides.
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
  const retryButton = elem(
    'button',
    { class: 'qx-btn primary', type: 'button', 'data-testid': 'offline-retry', onclick: () => retry?.() },
    icon('refresh'),
    liveText(elem('span'), 'offline.retry'),
  );
  const el = elem(
    'div',
    {
      class: 'layer offline deep hidden',
      role: 'dialog',
      'aria-modal': 'true',
      'aria-labelledby': 'offline-title',
      'aria-describedby': 'offline-text',
      'data-testid': 'offline',
    },
    elem(
      'div',
      { class: 'card' },
      elem('img', { class: 'mascot', src: art.mascotThink, alt: '', draggable: 'false' }),
      liveText(elem('h2', { class: 'title', id: 'offline-title' }), 'offline.title'),
      liveText(elem('p', { id: 'offline-text' }), 'offline.text'),
      retryButton,
      device,
    ),
  );

  /** The layers made inert by the overlay (those that were not already), and who had the focus. */
  let covered: HTMLElement[] = [];
  let returnFocus: HTMLElement | null = null;

  function cover(): void {
    const siblings = [...(el.parentElement?.children ?? [])] as HTMLElement[];
    // The toast host stays live: what it announces is still worth hearing.
    covered = siblings.filter((layer) => layer !== el && !layer.inert && layer.getAttribute('aria-live') === null);
    for (const layer of covered) layer.inert = true;
  }

  function uncover(): void {
    for (const layer of covered) layer.inert = false;
    covered = [];
  }

  const hide = () => {
    if (el.classList.contains('hidden')) return;
    el.classList.add('hidden');
    uncover();
    const back = returnFocus;
    returnFocus = null;
    const doc = el.ownerDocument;
    const lost = !doc.activeElement || doc.activeElement === doc.body || el.contains(doc.activeElement);
    if (lost && back?.isConnected) back.focus({ preventScroll: true });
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
      if (!el.classList.contains('hidden')) return;
      const active = el.ownerDocument.activeElement;
      returnFocus = active instanceof HTMLElement && active !== el.ownerDocument.body ? active : null;
      el.classList.remove('hidden');
      cover();
      retryButton.focus({ preventScroll: true });
    },
    hide,
    visible: () => !el.classList.contains('hidden'),
    onRetry(handler) {
      retry = handler;
    },
    dispose: () => {
      uncover();
      releaseLabels(el);
    },
  };
}
