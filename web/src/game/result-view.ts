// The result view: score, record line, stars and tiles of one finished run, shown over the game
// and on the result route.
import './result.css';
import { art } from '../ui/art';
import { elem, icon } from '../ui/elem';
import { liveText } from '../ui/labels';
import { safeImageUrl } from '../ui/url';
import type { PlayResult } from './last-result';

const usGrouping = new Intl.NumberFormat('en-US');

/** Scores and balances read the same in every language: US-English digit grouping. */
export const formatCount = (n: number): string => usGrouping.format(n);

export interface ResultOptions {
  result: PlayResult;
  title: string;
  iconUrl: string | null;
  /** The coin balance, when known. */
  coins: number | null;
  onReplay(): void;
  onShare(): void;
}

function tile(image: string, value: string, labelKey: string, testid: string): HTMLElement {
  return elem(
    'div',
    { class: 'rs-tile', 'data-testid': testid },
    elem('img', { src: image, alt: '' }),
    elem('b', null, value),
    liveText(elem('span'), labelKey),
  );
}

function tiles(result: PlayResult): HTMLElement[] {
  const list: HTMLElement[] = [];
  if (result.coins) {
    list.push(tile(art.coin, `+${formatCount(result.coins.amount)}`, result.coins.note === 'firstFinish' ? 'result.firstTwice' : 'result.coins', 'result-coins'));
  }
  list.push(tile(art.medal, `+${formatCount(result.skor)}`, 'result.skor', 'result-skor'));
  if (result.rank !== null) {
    list.push(tile(art.leaderboard, `#${formatCount(result.rank)}`, result.rankScope === 'friends' ? 'result.friends' : 'result.rank', 'result-rank'));
  }
  return list;
}

function stars(count: number): HTMLElement {
  const row = elem('div', { class: 'rs-stars', role: 'img', 'aria-label': `${count}/3`, 'data-stars': count });
  for (let i = 1; i <= 3; i += 1) {
    row.append(elem('img', { src: art.star, alt: '', class: i <= count ? 'rs-star' : 'rs-star dim' }));
  }
  return row;
}

export function renderResult({ result, title, iconUrl, coins, onReplay, onShare }: ResultOptions): HTMLElement {
  const iconSrc = safeImageUrl(iconUrl);
  const record = elem('p', { class: 'rs-record', 'data-testid': 'result-record' });
  if (result.best && result.score > 0) liveText(record, 'result.record');
  const list = tiles(result);
  const panel = elem('div', { class: `rs-tiles cols-${list.length}` }, ...list);
  return elem(
    'div',
    { class: 'rs-root qx deep theme-dark', 'data-testid': 'result', 'data-slug': result.slug },
    elem(
      'div',
      { class: 'rs-top' },
      coins === null
        ? null
        : elem('span', { class: 'rs-pill', 'data-testid': 'result-balance' }, elem('img', { src: art.coin, alt: 'Coin' }), formatCount(coins)),
    ),
    elem('div', { class: 'rs-badge' }, iconSrc ? elem('img', { src: iconSrc, alt: '' }) : icon('sports_esports')),
    elem('h2', { class: 'rs-title' }, title),
    elem('div', { class: 'rs-score', 'data-testid': 'result-score' }, formatCount(result.score)),
    record,
    stars(result.stars),
    panel,
    elem(
      'div',
      { class: 'rs-actions' },
      elem('button', { class: 'qx-btn', type: 'button', 'data-testid': 'result-replay', onclick: () => onReplay() }, icon('replay'), liveText(elem('span'), 'result.replay')),
      elem(
        'button',
        { class: 'qx-btn primary wide', type: 'button', 'data-testid': 'result-share', onclick: () => onShare() },
        elem('img', { src: art.clip, alt: '' }),
        liveText(elem('span'), 'result.share'),
      ),
    ),
  );
}
