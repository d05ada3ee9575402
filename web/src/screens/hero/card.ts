// The hero card panel of the hub: skor and stat bars always, the card itself behind its toggle.
import type { GameCard, Me } from '../../contract';
import { currentLanguage, t } from '../../i18n';
import { art } from '../../ui/art';
import { elem, icon } from '../../ui/elem';
import { formatNumber } from '../../ui/format';
import { liveAttr, liveText } from '../../ui/labels';
import { lazyImg } from '../../ui/lazy';
import { safeImageUrl } from '../../ui/url';
import { statPercent, type HubProfile } from './rules';

export interface HeroCardOptions {
  me: Me;
  /** Null when the profile could not be read. */
  profile: HubProfile | null;
  /** The catalogue, to name the favourites. */
  games: readonly GameCard[];
  open: boolean;
  onToggle: (open: boolean) => void;
  onEdit: () => void;
}

const statKeys = ['speed', 'power', 'mind'] as const;

function statBars(stats: NonNullable<HubProfile['heroStats']>): HTMLElement {
  return elem(
    'div',
    { class: 'hero-stats', 'data-testid': 'hero-stats' },
    ...statKeys.map((key) => {
      const fill = elem('i');
      fill.style.width = `${statPercent(stats[key])}%`;
      return elem(
        'div',
        { class: 'hero-stat' },
        liveText(elem('span', { class: 'lbl' }), `hero.stat.${key}`),
        elem('span', { class: 'bar', 'aria-hidden': 'true' }, fill),
        elem('b', null, formatNumber(stats[key])),
      );
    }),
  );
}

function monthAndYear(since: number): string {
  return new Intl.DateTimeFormat(currentLanguage(), { month: 'long', year: 'numeric' }).format(new Date(since));
}

function chipRow(labelKey: string, chips: Node[], emptyKey: string, testid: string): HTMLElement {
  return elem(
    'div',
    { class: 'hero-card-row', 'data-testid': testid },
    liveText(elem('span', { class: 'lbl' }), labelKey),
    elem('div', { class: 'hero-chips' }, ...(chips.length > 0 ? chips : [liveText(elem('span', { class: 'note' }), emptyKey)])),
  );
}

function favouriteChips(favs: readonly string[], games: readonly GameCard[]): HTMLElement[] {
  return favs.flatMap((slug) => {
    const game = games.find((card) => card.slug === slug);
    if (!game) return [];
    const iconUrl = safeImageUrl(game.iconUrl);
    return [elem('span', { class: 'chip still', 'data-slug': slug }, iconUrl ? lazyImg(iconUrl, '', 'art') : icon('sports_esports'), game.title)];
  });
}

function cardDetails(me: Me, games: readonly GameCard[], onEdit: () => void): HTMLElement[] {
  const { kunye } = me;
  const badges = kunye.badges.map((badge) => elem('span', { class: 'chip still' }, lazyImg(art.medal, '', 'art'), badge));
  const edit = elem('button', { class: 'chip', type: 'button', 'data-testid': 'kunye-edit', onclick: onEdit }, icon('edit'));
  edit.append(liveText(elem('span'), 'common.edit'));
  return [
    kunye.title
      ? elem('p', { class: 'hero-card-title', 'data-testid': 'kunye-text' }, kunye.title)
      : liveText(elem('p', { class: 'hero-card-title note', 'data-testid': 'kunye-text' }), 'kunye.noTitle'),
    liveText(elem('p', { class: 'note' }), 'kunye.since', { date: monthAndYear(kunye.since) }),
    badges.length > 0 ? elem('div', { class: 'hero-chips' }, ...badges) : liveText(elem('p', { class: 'note' }), 'kunye.noBadges'),
    chipRow('kunye.favs', favouriteChips(kunye.favGames, games), 'kunye.noFavs', 'kunye-favs'),
    elem('div', { class: 'hero-card-actions' }, edit),
  ];
}

export function heroCardPanel({ me, profile, games, open, onToggle, onEdit }: HeroCardOptions): HTMLElement {
  const details = elem('div', { class: 'hero-card-body', id: 'hero-card-body', hidden: !open }, ...cardDetails(me, games, onEdit));
  const skor = elem('span', { class: 'hero-skor', 'data-testid': 'kunye-skor' }, profile ? t('kunye.skor', { n: formatNumber(profile.skor) }) : '');
  const toggle = elem(
    'button',
    {
      class: 'hero-card-head',
      type: 'button',
      'aria-expanded': String(open),
      'aria-controls': details.id,
      'data-testid': 'kunye-toggle',
    },
    lazyImg(art.medal, '', 'art'),
    liveText(elem('span', { class: 'hero-card-name' }), 'kunye.title'),
    // Drawn, not a glyph: an icon word inside would not match the button's name.
    elem('span', { class: 'hero-chevron', 'aria-hidden': 'true' }),
  );
  liveAttr(toggle, 'aria-label', 'hero.cardDetails');
  toggle.addEventListener('click', () => {
    const opening = details.hidden;
    details.hidden = !opening;
    toggle.setAttribute('aria-expanded', String(opening));
    onToggle(opening);
  });
  return elem(
    'section',
    { class: 'panel hero-card', 'data-testid': 'kunye' },
    // The skor sits beside the button, so the button's name holds all of its visible text.
    elem('div', { class: 'hero-card-top' }, toggle, skor),
    profile?.heroStats ? statBars(profile.heroStats) : null,
    details,
  );
}
