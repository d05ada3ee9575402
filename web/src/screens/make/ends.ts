// The end views of a job: the ready card, the failed card, and the notice for a job that cannot be
// read right now (which is not a failed job: it may well still be running).
import type { GameOwnerView, MakeView } from '../../contract';
import { t } from '../../i18n';
import type { ScreenContext } from '../../router/registry';
import { routeHref } from '../../router/route';
import { elem, icon } from '../../ui/elem';
import { liveAttr, liveText } from '../../ui/labels';
import { showToast } from '../../ui/sheet';
import { safeImageUrl } from '../../ui/url';
import { withAgeGate } from '../ageGate';
import { homeLink, makeHeader, mascot } from './parts';

const TITLE_FALLBACK_CHARS = 28;

/** "Ayşe#42" when the handle ends in digits, else "@handle". */
export function ownerLabel(game: Pick<GameOwnerView, 'owner'> | undefined): string {
  if (!game) return '';
  const digits = /(\d+)$/.exec(game.owner.handle);
  return digits ? `${game.owner.displayName}#${digits[1]}` : `@${game.owner.handle}`;
}

const findGame = async (ctx: ScreenContext, slug: string | null): Promise<GameOwnerView | undefined> => {
  if (!slug) return undefined;
  const games = await ctx.api.myGames().catch(() => []);
  return games.find((game) => game.slug === slug);
};

function chip(text: string, glyph?: string): HTMLElement {
  return elem('span', { class: 'chip mk-chip' }, glyph ? icon(glyph) : null, text);
}

function gameChips(game: GameOwnerView): HTMLElement {
  return elem(
    'div',
    { class: 'mk-chips', 'data-testid': 'make-chips' },
    liveText(elem('span', { class: 'chip mk-chip' }), `cat.${game.category}`),
    chip(game.ageRating),
    game.orientation === 'any' ? null : chip(t(game.orientation === 'portrait' ? 'make.portrait' : 'make.landscape'), 'smartphone'),
    game.kind === 'made' ? chip(t('make.touch'), 'touch_app') : null,
  );
}

function reviewNote(ctx: ScreenContext, make: MakeView, game: GameOwnerView | undefined, onGame: (game: GameOwnerView) => void): HTMLElement {
  const status = game?.status ?? 'private';
  const publish = liveText(
    elem('button', { class: 'qx-btn mk-publish', type: 'button', 'data-testid': 'make-publish' }),
    'make.publish',
  );
  publish.hidden = status !== 'private';
  publish.addEventListener('click', async () => {
    publish.disabled = true;
    try {
      const updated = await withAgeGate(() => ctx.api.makePublish(make.id), ctx.api);
      if (updated) {
        onGame(updated);
        showToast(t('make.sentForReview'));
      }
    } catch (error) {
      console.warn('[make] publish failed', error);
      showToast(t('common.error'));
    } finally {
      publish.disabled = false;
    }
  });
  return elem(
    'div',
    { class: 'mk-note', 'data-testid': 'make-review', 'data-status': status },
    icon(status === 'approved' ? 'check_circle' : 'hourglass_top'),
    elem('p', null, liveText(elem('b'), `make.status.${status}`), liveText(elem('span'), `make.status.${status}.text`)),
    publish,
  );
}

function gameIcon(ctx: ScreenContext, game: GameOwnerView | undefined): HTMLElement {
  const src = safeImageUrl(game?.iconUrl);
  if (!game || !src) return elem('span', { class: 'mk-icon empty', 'aria-hidden': 'true' }, icon('sports_esports'));
  const img = elem('img', { class: 'mk-icon', src, alt: '' });
  // A fresh icon address may have replaced an expired one since the list was read: ask once more.
  img.addEventListener(
    'error',
    async () => {
      const again = await findGame(ctx, game.slug);
      const next = safeImageUrl(again?.iconUrl);
      if (next && next !== src && img.isConnected) img.src = next;
    },
    { once: true },
  );
  return img;
}

export interface ReadyOptions {
  onEdit: (make: MakeView) => void;
  alive: () => boolean;
}

/** The ready card; reads the made game first. */
export async function readyView(ctx: ScreenContext, make: MakeView, { onEdit, alive }: ReadyOptions): Promise<HTMLElement | null> {
  await ctx.refreshWallet();
  let game = await findGame(ctx, make.gameSlug);
  if (!alive()) return null;
  const card = elem('div', { class: 'panel mk-card' });
  const title = game ? (game.title['en'] ?? Object.values(game.title)[0] ?? '') : make.prompt.slice(0, TITLE_FALLBACK_CHARS);
  const owner = ownerLabel(game);
  const aiMark = liveAttr(liveAttr(elem('span', { class: 'mk-ai' }, icon('auto_awesome')), 'title', 'make.ai'), 'aria-label', 'make.ai');
  aiMark.setAttribute('role', 'img');

  function draw(): void {
    card.replaceChildren(
      elem(
        'div',
        { class: 'mk-game' },
        gameIcon(ctx, game),
        elem(
          'div',
          null,
          elem('b', { class: 'mk-title', 'data-testid': 'make-title' }, title),
          elem('small', { class: 'mk-owner' }, owner, game ? ' · ' : '', `v${make.versionN ?? 1}`, ' ', aiMark),
        ),
      ),
      game ? gameChips(game) : '',
      reviewNote(ctx, make, game, (updated) => {
        game = updated;
        if (alive()) draw();
      }),
    );
  }
  draw();

  const edit = liveText(elem('button', { class: 'qx-btn', type: 'button', 'data-testid': 'make-edit' }), 'make.edit');
  edit.addEventListener('click', () => onEdit(make));
  const play = liveText(elem('button', { class: 'qx-btn primary', type: 'button', 'data-testid': 'make-play' }), 'make.play');
  play.addEventListener('click', () => {
    if (make.gameSlug) ctx.openGame(make.gameSlug, 'maker');
  });
  return elem(
    'div',
    { class: 'mk-end' },
    makeHeader(homeLink('make.close')),
    elem(
      'div',
      { class: 'mk-done', 'data-testid': 'make-done' },
      mascot('cheer'),
      liveText(elem('h1', { class: 'mk-heading' }), 'make.ready'),
      card,
      elem('div', { class: 'mk-foot row' }, edit, play),
    ),
  );
}

/** The card of a job that failed or was refunded. */
export function failedView(make: MakeView): HTMLElement {
  const returned = make.state === 'refunded' || !make.free;
  return elem(
    'div',
    { class: 'mk-end' },
    makeHeader(homeLink()),
    elem(
      'div',
      { class: 'mk-done', 'data-testid': 'make-failed', 'data-state': make.state },
      mascot('think'),
      liveText(elem('h1', { class: 'mk-heading' }), 'make.failed'),
      liveText(elem('p', { class: 'mk-text' }), returned ? 'make.refunded' : 'make.failedText'),
      liveText(
        elem('a', { class: 'qx-btn primary', href: routeHref({ name: 'tab', id: 'make', rest: [] }), 'data-testid': 'make-again' }),
        'make.again',
      ),
    ),
  );
}

/** A job that could not be read: nothing is known about its outcome, so nothing is claimed. */
export function lostView(retry: () => void): HTMLElement {
  const again = elem(
    'button',
    { class: 'qx-btn primary', type: 'button', 'data-testid': 'retry' },
    icon('refresh'),
    liveText(elem('span'), 'common.retry'),
  );
  again.addEventListener('click', retry);
  return elem(
    'div',
    { class: 'mk-end' },
    makeHeader(homeLink()),
    elem(
      'div',
      { class: 'mk-done', 'data-testid': 'make-lost', role: 'alert' },
      mascot('think'),
      liveText(elem('h1', { class: 'mk-heading' }), 'make.lost'),
      again,
    ),
  );
}
