// The working view of a running job: its five steps and a progress bar, redrawn from each read.
import type { MakeView } from '../../contract';
import { t } from '../../i18n';
import { elem, icon } from '../../ui/elem';
import { liveText } from '../../ui/labels';
import { homeLink, makeHeader, mascot } from './parts';
import { makeProgress, makeStepRows, type StepStatus } from './logic';

const MIN_BAR_PERCENT = 4;
const stepIcon: Record<StepStatus, string> = { done: 'check_circle', active: 'progress_activity', todo: 'radio_button_unchecked' };
const modeName = { hizli: ['make.fast', 'Haiku'], ultra: ['make.ultra', 'Opus'] } as const;

export interface WorkingView {
  el: HTMLElement;
  update(make: MakeView): void;
}

export function workingView(first: MakeView): WorkingView {
  const [modeKey, model] = modeName[first.mode];
  const chipText = elem('span', { class: 'mk-chip lg', 'data-testid': 'make-mode-chip' });
  const drawChip = () => (chipText.textContent = `${t(modeKey)} · ${model}`);
  drawChip();
  const steps = elem('div', { class: 'mk-steps', role: 'list' });
  const fill = elem('i', { class: 'mk-fill' });
  const bar = elem('div', { class: 'mk-bar', role: 'progressbar', 'aria-valuemin': 0, 'aria-valuemax': 100, 'data-testid': 'make-progress' }, fill);
  bar.setAttribute('aria-labelledby', 'mk-working-title');
  const body = elem(
    'div',
    { class: 'mk-working', 'data-testid': 'make-working' },
    mascot('think'),
    liveText(elem('h1', { class: 'mk-heading', id: 'mk-working-title' }), 'make.working'),
    elem('p', { class: 'mk-quote' }, `“${first.prompt}”`),
    elem('div', { class: 'panel mk-card' }, steps, bar),
    liveText(elem('a', { class: 'mk-leave', href: '#/', 'data-testid': 'make-leave' }), 'make.leave'),
  );
  const el = elem('div', { class: 'mk-job' }, makeHeader(homeLink(), elem('span', { class: 'sp' }), chipText), body);

  function update(make: MakeView): void {
    drawChip();
    body.dataset.state = make.state;
    const percent = Math.round(makeProgress(make) * 100);
    fill.style.width = `${Math.max(MIN_BAR_PERCENT, percent)}%`;
    bar.setAttribute('aria-valuenow', String(percent));
    steps.replaceChildren(
      ...makeStepRows(make).map((row) =>
        elem(
          'div',
          { class: `mk-step ${row.status}`, role: 'listitem', 'data-step': row.id },
          icon(stepIcon[row.status]),
          elem(
            'span',
            null,
            row.status === 'active'
              ? elem('b', { 'data-testid': 'make-stage' }, t(row.labelKey))
              : elem('span', null, t(row.labelKey)),
            row.detail ? elem('small', { class: 'mk-detail' }, row.detail) : null,
          ),
        ),
      ),
    );
  }
  update(first);
  return { el, update };
}
