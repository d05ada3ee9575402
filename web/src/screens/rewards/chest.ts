// The daily chest card (this week's days, the chest and its button), the 30-day grid and the
// button that shows or hides the grid. Used by the daily tab and the daily dialog.
import './rewards.css';
import type { RewardGrant, RewardState } from '../../contract';
import { t } from '../../i18n';
import { art } from '../../ui/art';
import { elem } from '../../ui/elem';
import { liveText } from '../../ui/labels';
import { dailyClaimable, grantIcon, grantsLabel, ladderDays, streakDay, weekWindow, type LadderDay } from './rules';

export interface ChestCardOptions {
  claimTestid: string;
  onClaim: (button: HTMLButtonElement) => void;
}

export interface ChestCard {
  el: HTMLElement;
  button: HTMLButtonElement;
}

const dayName = ({ day, grants }: LadderDay): string => `${t('reward.day', { n: day })} ${grantsLabel(grants)}`;

function weekCell(day: LadderDay): HTMLLIElement {
  const first: RewardGrant | undefined = day.grants[0];
  const face =
    first && first.type !== 'coins'
      ? elem('img', { src: grantIcon(first), alt: dayName(day), draggable: 'false' })
      : elem('span', null, elem('b', { 'aria-hidden': 'true' }, day.day), elem('span', { class: 'sr-only' }, dayName(day)));
  return elem(
    'li',
    {
      class: `rw-day ${day.status}${day.milestone ? ' milestone' : ''}`,
      'data-day': day.day,
      'data-status': day.status,
      title: grantsLabel(day.grants),
    },
    face,
  );
}

export function chestCard(state: RewardState, { claimTestid, onClaim }: ChestCardOptions): ChestCard {
  const ready = dailyClaimable(state);
  const button = elem('button', {
    class: 'qx-btn primary wide',
    type: 'button',
    'data-testid': claimTestid,
    disabled: !ready,
    onclick: () => onClaim(button),
  });
  liveText(button, ready ? 'missions.chestOpen' : 'reward.comeBack');
  const line = ready
    ? liveText(elem('p', { class: 'rw-line' }), 'missions.streak', { n: streakDay(state) })
    : liveText(elem('p', { class: 'rw-line' }), 'reward.dailyText');
  const el = elem(
    'div',
    { class: `rw-chest${ready ? ' ready' : ''}`, 'data-testid': 'chest-card', 'data-ready': String(ready) },
    elem('ol', { class: 'rw-week' }, ...weekWindow(state).map(weekCell)),
    elem('img', { class: 'rw-chest-img', src: art.daily, alt: '', draggable: 'false' }),
    liveText(elem('h3', { class: 'rw-title' }), ready ? 'missions.chestReady' : 'missions.chestDone'),
    line,
    button,
  );
  return { el, button };
}

function gridCell(day: LadderDay): HTMLLIElement {
  const first = day.grants[0];
  return elem(
    'li',
    {
      class: `rw-cell ${day.status}${day.milestone ? ' milestone' : ''}`,
      'data-day': day.day,
      'data-status': day.status,
      'aria-current': day.status === 'today' ? 'date' : null,
    },
    elem('small', null, t('reward.day', { n: day.day })),
    first ? elem('img', { src: grantIcon(first), alt: '', draggable: 'false' }) : null,
    elem('span', { class: 'rw-label' }, grantsLabel(day.grants)),
    // The tick is drawn by the stylesheet, so it shows without the icon font too.
    day.status === 'claimed' ? elem('span', { class: 'rw-check' }, elem('span', { class: 'sr-only' }, t('missions.claimed'))) : null,
  );
}

/** All 30 days: claimed ones dimmed and ticked, today enlarged, milestones framed. */
export function ladderGrid(state: RewardState): HTMLOListElement {
  return elem('ol', { class: 'rw-grid', 'data-testid': 'ladder-grid' }, ...ladderDays(state).map(gridCell));
}

let grids = 0;

/** The button that opens the 30-day grid inside `container`, and closes it again. */
export function ladderToggle(state: RewardState, container: HTMLElement): HTMLButtonElement {
  const gridId = `rw-grid-${++grids}`;
  let grid: HTMLOListElement | null = null;
  let text = liveText(elem('span'), 'missions.allDays');
  const button = elem(
    'button',
    { class: 'qx-btn rw-toggle', type: 'button', 'data-testid': 'ladder-toggle', 'aria-expanded': 'false', 'aria-controls': gridId },
    text,
  );
  button.addEventListener('click', () => {
    if (grid) {
      grid.remove();
      grid = null;
    } else {
      grid = ladderGrid(state);
      grid.id = gridId;
      container.append(grid);
    }
    button.setAttribute('aria-expanded', String(grid !== null));
    const next = liveText(elem('span'), grid ? 'missions.hideDays' : 'missions.allDays');
    text.replaceWith(next);
    text = next;
  });
  return button;
}
