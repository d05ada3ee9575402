// The game layer. Until the game runtime ships, a play route shows the layer's not-playable
// panel with the way back to the honeycomb.
import type { GameCard } from '../contract';
import { elem, icon } from '../ui/elem';
import { liveText, releaseLabels } from '../ui/labels';

/** What the shell needs of its game screen. */
export interface GameLayer {
  el: HTMLElement;
  open(slug: string, source: string): Promise<void>;
  close(): Promise<void>;
  dispose(): void;
}

export interface GameLayerOptions {
  cardFor(slug: string): Promise<GameCard | null>;
  onExit(): void;
}

export function createGameLayer({ cardFor, onExit }: GameLayerOptions): GameLayer {
  const el = elem('div', { class: 'layer game-layer', 'data-state': 'idle', 'data-testid': 'game' });
  // Every open and close takes a number; a card arriving for an older one is dropped.
  let token = 0;

  function panel(title: string): HTMLElement {
    return elem(
      'div',
      { class: 'game-panel', role: 'alert' },
      elem('h2', { class: 'title' }, title),
      liveText(elem('b'), 'game.notPlayable'),
      liveText(elem('p'), 'game.notPlayableText'),
      elem(
        'button',
        { class: 'qx-btn primary', type: 'button', 'data-testid': 'game-home', onclick: () => onExit() },
        icon('arrow_back'),
        liveText(elem('span'), 'game.backHome'),
      ),
    );
  }

  function clear(): void {
    releaseLabels(el);
    el.replaceChildren();
  }

  return {
    el,
    async open(slug) {
      const mine = ++token;
      clear();
      el.dataset.state = 'loading';
      const card = await cardFor(slug).catch(() => null);
      if (mine !== token) return;
      el.dataset.state = 'failed';
      el.dataset.slug = slug;
      el.replaceChildren(panel(card?.title ?? slug));
    },
    async close() {
      token++;
      clear();
      el.dataset.state = 'idle';
      delete el.dataset.slug;
    },
    dispose: clear,
  };
}
