// The flat stand-in for the 3D honeycomb: the first 25 cells as a list of buttons. A click on
// a game selects it and a second click opens it; a click on a mystery cell selects and reveals it.
// The grid is one tab stop: the arrow keys move the selection between cells, as they move the
// focus over the 3D view, and Enter or Space presses the selected cell.
import type { GameCard } from '../contract';
import { elem } from '../ui/elem';
import { liveAttr, liveText, releaseLabels } from '../ui/labels';
import { lazyImg } from '../ui/lazy';
import { safeImageUrl } from '../ui/url';
import type { PetekController } from './controller';
import type { CellContent } from './model';
import type { PetekSurface, SurfaceCallbacks } from './surfaceTypes';

const GRID_CELLS = 25;

const TILE_PX = 84;

/** Used while the grid has no laid-out columns to count (before layout, or without a stylesheet). */
const DEFAULT_COLUMNS = 5;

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
      'aria-hidden': 'true',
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

/** A mystery cell shows question marks and is spoken as the mystery text. */
function cellCaption(content: CellContent): HTMLElement[] {
  if (content.kind === 'game') return [elem('span', null, content.game.title)];
  return [elem('span', { 'aria-hidden': 'true' }, '?'), liveText(elem('span', { class: 'sr-only' }), 'petek.mystery')];
}

const contentKey = (content: CellContent): string => (content.kind === 'game' ? `g:${content.game.slug}` : 'm');

/** How far an arrow key moves in a grid of `columns`; null for other keys. */
export function gridStep(key: string, columns: number, rtl = false): number | null {
  switch (key) {
    case 'ArrowRight':
      return rtl ? -1 : 1;
    case 'ArrowLeft':
      return rtl ? 1 : -1;
    case 'ArrowUp':
      return -columns;
    case 'ArrowDown':
      return columns;
    default:
      return null;
  }
}

/** The number of columns the stylesheet lays the grid out in. */
function columnsOf(list: HTMLElement): number {
  const tracks = (getComputedStyle(list).gridTemplateColumns ?? '').trim();
  const count = tracks && tracks !== 'none' ? tracks.split(/\s+/).length : 0;
  return count > 0 ? count : DEFAULT_COLUMNS;
}

export function mountGrid(host: HTMLElement, controller: PetekController, callbacks: SurfaceCallbacks): PetekSurface {
  const list = liveAttr(elem('div', { class: 'petek-fallback', role: 'list' }), 'aria-label', 'petek.label');
  let focused = 0;

  const cells: HTMLButtonElement[] = [];
  for (let slot = 0; slot < GRID_CELLS; slot++) {
    const cell = elem('button', { type: 'button', 'data-slot': slot, tabindex: '-1', onclick: () => press(slot) });
    cells.push(cell);
    list.append(elem('div', { role: 'listitem' }, cell));
  }

  // The grid is the honeycomb's one tab stop; focus sent to the host (the skip link, a view that
  // comes back) lands on the selected cell.
  const hostTabIndex = host.getAttribute('tabindex');
  host.tabIndex = -1;
  const forwardFocus = (event: FocusEvent): void => {
    if (event.target === host) cells[focused]!.focus();
  };
  host.addEventListener('focus', forwardFocus);
  host.append(list);

  function select(slot: number, moveFocus: boolean): void {
    focused = slot;
    render();
    if (moveFocus) cells[slot]!.focus();
    callbacks.onFocus(slot, controller.contentAt(slot));
  }

  const reveal = (slot: number): void => {
    const game = controller.reveal(slot);
    if (!game) return;
    callbacks.onRevealed(game, slot);
    // What the selected cell holds changed: the play button and the spoken selection follow.
    if (slot === focused) callbacks.onFocus(slot, controller.contentAt(slot));
  };

  const pressGame = (slot: number, game: GameCard): void => {
    if (slot === focused) callbacks.onActivate(slot, game);
    select(slot, false);
  };

  function press(slot: number): void {
    const content = controller.contentAt(slot);
    if (content.kind === 'game') {
      pressGame(slot, content.game);
      return;
    }
    // Selected first, so the cell the player pressed stays the one that keeps focus and Play.
    if (slot !== focused) select(slot, false);
    reveal(slot);
  }

  // Cells are updated in place: a press never takes the focus away from the cell that has it.
  function render(): void {
    cells.forEach((cell, slot) => {
      const content = controller.contentAt(slot);
      const key = contentKey(content);
      if (cell.dataset.key !== key) {
        releaseLabels(cell);
        cell.dataset.key = key;
        cell.replaceChildren(...[cellPicture(content), ...cellCaption(content)].filter((child) => child !== null));
      }
      const on = slot === focused;
      cell.className = on ? 'on' : '';
      cell.tabIndex = on ? 0 : -1;
      if (on) cell.setAttribute('aria-current', 'true');
      else cell.removeAttribute('aria-current');
    });
  }

  const onKey = (event: KeyboardEvent): void => {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    const from = cells.indexOf(event.target as HTMLButtonElement);
    if (from < 0) return;
    let to: number;
    if (event.key === 'Home') to = 0;
    else if (event.key === 'End') to = GRID_CELLS - 1;
    else {
      const step = gridStep(event.key, columnsOf(list), getComputedStyle(list).direction === 'rtl');
      if (step === null) return;
      to = from + step;
    }
    event.preventDefault();
    if (to >= 0 && to < GRID_CELLS && to !== from) select(to, true);
  };
  list.addEventListener('keydown', onKey);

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
      list.removeEventListener('keydown', onKey);
      host.removeEventListener('focus', forwardFocus);
      if (hostTabIndex === null) host.removeAttribute('tabindex');
      else host.setAttribute('tabindex', hostTabIndex);
      releaseLabels(list);
      list.remove();
    },
    focusOn: (slot) => select(slot, list.contains(document.activeElement)),
    focusedGame: () => {
      const content = controller.contentAt(focused);
      return content.kind === 'game' ? content.game : null;
    },
    focusedSlot: () => focused,
    revealFocused: () => reveal(focused),
  };
}
