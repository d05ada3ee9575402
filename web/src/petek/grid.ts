// The flat stand-in for the 3D honeycomb: the first 25 cells as a list of buttons. A click on
// a game focuses it and a second click opens it; a click on a mystery cell reveals it.
import type { GameCard } from '../contract';
import { elem } from '../ui/elem';
import { liveAttr, releaseLabels } from '../ui/labels';
import { lazyImg } from '../ui/lazy';
import { safeImageUrl } from '../ui/url';
import type { PetekController } from './controller';
import type { CellContent } from './model';
import type { PetekSurface, SurfaceCallbacks } from './surfaceTypes';

const GRID_CELLS = 25;

const TILE_PX = 84;

function cellPicture(content: CellContent): HTMLElement | null {
  if (content.kind === 'game') {
    const icon = safeImageUrl(content.game.iconUrl);
    if (!icon) return null;
    const img = lazyImg(icon);
    img.width = TILE_PX;
    img.height = TILE_PX;
    return img;
  }
  return elem(
    'b',
    {
      style: {
        display: 'flex',
        'align-items': 'center',
        'justify-content': 'center',
        width: `${TILE_PX}px`,
        height: `${TILE_PX}px`,
        'font-size': '48px',
      },
    },
    '?',
  );
}

export function mountGrid(host: HTMLElement, controller: PetekController, callbacks: SurfaceCallbacks): PetekSurface {
  const list = liveAttr(elem('div', { class: 'petek-fallback', role: 'list' }), 'aria-label', 'petek.label');
  host.append(list);
  let focused = 0;

  const focusOn = (slot: number): void => {
    focused = slot;
    render();
    callbacks.onFocus(slot, controller.contentAt(slot));
  };

  const reveal = (slot: number): void => {
    const game = controller.reveal(slot);
    if (game) callbacks.onRevealed(game, slot);
  };

  const pressGame = (slot: number, game: GameCard): void => {
    if (slot === focused) callbacks.onActivate(slot, game);
    focusOn(slot);
  };

  function render(): void {
    const cells: HTMLButtonElement[] = [];
    for (let slot = 0; slot < GRID_CELLS; slot++) {
      const content = controller.contentAt(slot);
      const onclick = (): void => (content.kind === 'game' ? pressGame(slot, content.game) : reveal(slot));
      cells.push(
        elem(
          'button',
          { type: 'button', role: 'listitem', 'data-slot': slot, class: slot === focused ? 'on' : null, onclick },
          cellPicture(content),
          elem('span', null, content.kind === 'game' ? content.game.title : '?'),
        ),
      );
    }
    list.replaceChildren(...cells);
  }

  const subscription = controller.on({ changed: render });
  render();
  callbacks.onFocus(0, controller.contentAt(0));

  return {
    kind: 'fallback',
    start: () => undefined,
    stop: () => undefined,
    setTheme: () => undefined,
    refresh: render,
    dispose: () => {
      subscription.dispose();
      releaseLabels(list);
      list.remove();
    },
    focusOn,
    focusedGame: () => {
      const content = controller.contentAt(focused);
      return content.kind === 'game' ? content.game : null;
    },
    focusedSlot: () => focused,
    revealFocused: () => reveal(focused),
  };
}
