// Browsing games by category: chips, the featured pair, a grid per category, and the game sheet.
import type { CategoryList, GameCard, GameCategory } from '../../contract';
import { currentLanguage, t } from '../../i18n';
import type { ScreenContext } from '../../router/registry';
import { elem, icon } from '../../ui/elem';
import { liveText } from '../../ui/labels';
import { loadInto } from '../../ui/load';
import { openSheet, showToast } from '../../ui/sheet';
import { shareLink } from '../../ui/share';
import { emptyState } from '../../ui/status';
import { safeImageUrl } from '../../ui/url';
import { gameShareUrl } from '../social/links';
import { openReportSheet } from '../social/report';

const FEATURED = 2;

/** Verified games across all categories, each once (first seen kept), the first two. */
export function featuredGames(categories: readonly GameCategory[]): GameCard[] {
  const seen = new Set<string>();
  const featured: GameCard[] = [];
  for (const game of categories.flatMap((category) => category.games)) {
    if (!game.verified || seen.has(game.slug)) continue;
    seen.add(game.slug);
    featured.push(game);
  }
  return featured.slice(0, FEATURED);
}

function gameIcon(game: GameCard, className: string): HTMLElement {
  const src = safeImageUrl(game.iconUrl);
  return src
    ? elem('img', { class: className, src, alt: '', loading: 'lazy', decoding: 'async', draggable: 'false' })
    : elem('span', { class: `${className} ph`, 'aria-hidden': 'true' }, icon('sports_esports'));
}

function verifiedBadge(key: string): HTMLElement {
  return elem('span', { class: 'verified' }, icon('verified'), liveText(elem('span'), key));
}

function openGameSheet(ctx: ScreenContext, game: GameCard, alive: () => boolean): void {
  let open = true;
  const sheet = openSheet({ title: game.title, testid: 'game-sheet', owner: ctx.disposables, onClose: () => (open = false) });
  const description = elem('p', { class: 'gs-desc' });
  const closeThen = (next: () => void) => () => {
    sheet.close();
    next();
  };
  const share = elem('button', { class: 'qx-btn', type: 'button', 'data-testid': 'game-share' }, icon('share'), liveText(elem('span'), 'discover.share'));
  share.addEventListener('click', async () => {
    if ((await shareLink(gameShareUrl(game.slug), game.title)) === 'copied') showToast(t('common.copied'));
  });
  const report = elem(
    'button',
    { class: 'qx-btn', type: 'button', 'data-testid': 'game-report', onclick: closeThen(() => openReportSheet({ type: 'game', id: game.slug, label: game.title, owner: ctx.disposables })) },
    icon('flag'),
    liveText(elem('span'), 'report.menu'),
  );
  const play = elem(
    'button',
    { class: 'qx-btn primary', type: 'button', 'data-testid': 'game-play', onclick: closeThen(() => ctx.openGame(game.slug, 'discover')) },
    icon('play_arrow'),
    liveText(elem('span'), 'discover.playThis'),
  );
  sheet.body.append(
    elem(
      'div',
      { class: 'gs-head' },
      safeImageUrl(game.iconUrl) ? gameIcon(game, 'gs-icon') : null,
      elem('div', null, liveText(elem('small', { class: 'gs-cat' }), `cat.${game.category}`), game.verified ? verifiedBadge('discover.verified') : null),
    ),
    description,
    elem('div', { class: 'sheet-actions gs-actions' }, share, report, play),
  );
  ctx.api
    .gamePublic(game.slug)
    .then((details) => {
      // The answer may come after the sheet or the screen is gone.
      if (!open || !alive()) return;
      const text = details.description;
      description.textContent = text[currentLanguage()] ?? text.en ?? '';
    })
    .catch(() => {});
}

export function categoriesView(ctx: ScreenContext, alive: () => boolean): HTMLElement {
  const container = elem('div', { class: 'tab-body dc-cats', 'data-testid': 'categories' });

  function render({ categories }: CategoryList): Node {
    if (categories.length === 0) return emptyState('discover.emptyCats');
    const featured = featuredGames(categories);
    let selected = 'all';
    const body = elem('div', { class: 'dc-cats-body' });
    const choose = (id: string) => () => {
      selected = id;
      draw();
    };
    const chip = (id: string, key: string) => {
      const on = id === selected;
      return liveText(
        elem('button', { class: on ? 'chip on' : 'chip', type: 'button', 'data-testid': `cat-chip-${id}`, 'aria-pressed': String(on), onclick: choose(id) }),
        key,
      );
    };
    const openGame = (game: GameCard) => () => openGameSheet(ctx, game, alive);
    const featureSection = () =>
      elem(
        'section',
        { class: 'dc-sec' },
        liveText(elem('h2'), 'discover.featured'),
        elem(
          'div',
          { class: 'feat-grid' },
          ...featured.map((game) =>
            elem(
              'button',
              { class: 'panel feat', type: 'button', 'data-testid': 'feat-card', onclick: openGame(game) },
              gameIcon(game, 'fi'),
              elem('b', null, game.title),
              verifiedBadge('discover.verifiedShort'),
            ),
          ),
        ),
      );
    const categorySection = (category: GameCategory) =>
      elem(
        'section',
        { class: 'dc-sec', 'data-cat': category.id },
        elem(
          'div',
          { class: 'dc-sec-head' },
          liveText(elem('h2'), `cat.${category.id}`),
          selected === 'all'
            ? liveText(elem('button', { class: 'chip see-all', type: 'button', onclick: choose(category.id) }), 'discover.seeAll')
            : null,
        ),
        elem(
          'div',
          { class: 'gcard-grid' },
          ...category.games.map((game) =>
            elem(
              'button',
              { class: 'gcard', type: 'button', 'data-testid': 'game-card', 'data-slug': game.slug, onclick: openGame(game) },
              gameIcon(game, 'gi'),
              elem('b', null, game.title),
              liveText(elem('small', { class: game.verified ? 'verified' : null }), game.verified ? 'discover.verifiedShort' : `cat.${category.id}`),
            ),
          ),
        ),
      );
    function draw(): void {
      const hadFocus = body.contains(document.activeElement);
      const shown = selected === 'all' ? categories : categories.filter((category) => category.id === selected);
      const sections = shown.map(categorySection);
      if (selected === 'all' && featured.length > 0) sections.unshift(featureSection());
      body.replaceChildren(
        elem('div', { class: 'dc-chips' }, chip('all', 'discover.all'), ...categories.map((category) => chip(category.id, `cat.${category.id}`))),
        ...sections,
      );
      // A choice made by keyboard keeps the focus, on the chip now selected.
      if (hadFocus) body.querySelector<HTMLElement>(`[data-testid="cat-chip-${selected}"]`)?.focus();
    }
    draw();
    return body;
  }

  void loadInto(container, alive, () => ctx.api.categories(), render, { owner: ctx.disposables });
  return container;
}
