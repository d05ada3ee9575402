// One mission: its icon, title, (with details) reward, time left and progress, and at the end
// a Claim button, a "Claimed" chip or the reward it will give.
import type { MissionView } from '../../contract';
import { missionTitle, t } from '../../i18n';
import { elem } from '../../ui/elem';
import { formatNumber } from '../../ui/format';
import { liveText } from '../../ui/labels';
import { grantIcon, grantLabel, hoursLeft, missionIcon, missionProgress } from '../rewards/rules';

export interface MissionRowOptions {
  details: boolean;
  /** The time the time left is counted from. */
  now: number;
  onClaim: (mission: MissionView, button: HTMLButtonElement) => void;
}

function rewardChip({ reward }: MissionView): HTMLElement {
  const amount = reward.type === 'coins' || reward.type === 'gems' ? formatNumber(reward.amount) : grantLabel(reward);
  return elem(
    'span',
    { class: 'chip ms-reward', title: grantLabel(reward) },
    elem('img', { src: grantIcon(reward), alt: '', draggable: 'false' }),
    elem('span', { class: 'sr-only' }, grantLabel(reward)),
    elem('b', { 'aria-hidden': 'true' }, amount),
  );
}

function trailing(mission: MissionView, done: boolean, onClaim: MissionRowOptions['onClaim']): HTMLElement {
  if (mission.claimed) return liveText(elem('span', { class: 'chip ms-claimed', 'data-testid': 'mission-claimed' }), 'missions.claimed');
  if (!done) return rewardChip(mission);
  const button = elem('button', {
    class: 'qx-btn primary ms-claim',
    type: 'button',
    'data-testid': 'mission-claim',
    onclick: () => onClaim(mission, button),
  });
  return liveText(button, 'reward.claim');
}

export function missionRow(mission: MissionView, { details, now, onClaim }: MissionRowOptions): HTMLLIElement {
  const { done, shown, percent } = missionProgress(mission);
  const title = missionTitle(mission);
  const bar = elem(
    'div',
    {
      class: 'ms-bar',
      role: 'progressbar',
      'aria-label': title,
      'aria-valuemin': 0,
      'aria-valuemax': mission.target,
      'aria-valuenow': shown,
    },
    elem('i', { style: { width: `${percent}%` } }),
  );
  const line = details
    ? elem(
        'small',
        { class: 'ms-line' },
        [grantLabel(mission.reward), t('missions.left', { n: hoursLeft(mission.endsAt, now) }), `${shown} / ${mission.target}`].join(' · '),
      )
    : null;
  return elem(
    'li',
    { class: `qx-item ms-row${mission.claimed ? ' claimed' : ''}`, 'data-id': mission.id, 'data-done': String(done) },
    elem('img', { class: 'ms-icon', src: missionIcon(mission), alt: '', draggable: 'false' }),
    elem('div', { class: 'grow' }, elem('b', { class: 'ms-title' }, title), line, bar),
    trailing(mission, done, onClaim),
  );
}
