// Reporting and blocking: the report sheet, the "more" menu that leads to it, and the block
// confirmation. Clip cards, message rows and profiles share them.
import '../forms.css';
import './social.css';
import { activeApi } from '../../api/select';
import type { DisposableStore } from '../../base/lifecycle';
import type { ReportReason, ReportTargetType } from '../../contract';
import { t } from '../../i18n';
import { elem, icon } from '../../ui/elem';
import { liveAttr, liveText } from '../../ui/labels';
import { confirmSheet, openSheet, showToast } from '../../ui/sheet';

export const reportReasons: readonly ReportReason[] = [
  'spam', 'harassment', 'hate', 'sexual', 'violence', 'self_harm', 'child_safety', 'ip', 'cheating', 'other',
];

export interface ReportTarget {
  type: ReportTargetType;
  id: string;
  /** What the sheet calls the target ("clip by Ayşe"). */
  label: string;
  /** The author; blocking is offered only when known. */
  handle?: string;
  onBlocked?: (handle: string) => void;
  /** Closes the sheets when released: the screen they were opened from. */
  owner?: DisposableStore;
}

const NOTE_MAX = 1000;

export function openReportSheet(target: ReportTarget): void {
  const sheet = openSheet({ title: t('report.title'), testid: 'report-sheet', owner: target.owner });
  let reason: ReportReason | null = null;
  const send = liveText(
    elem('button', { class: 'qx-btn primary wide', type: 'button', 'data-testid': 'report-send', disabled: true }),
    'report.send',
  );
  const chips = reportReasons.map((value) =>
    liveText(
      elem('button', {
        class: 'chip',
        type: 'button',
        role: 'radio',
        'aria-checked': 'false',
        'data-reason': value,
        'data-testid': `reason-${value}`,
      }),
      `report.reason.${value}`,
    ),
  );
  chips.forEach((chip, index) =>
    chip.addEventListener('click', () => {
      reason = reportReasons[index]!;
      for (const other of chips) {
        other.classList.toggle('on', other === chip);
        other.setAttribute('aria-checked', String(other === chip));
      }
      send.disabled = false;
    }),
  );
  const note = elem('textarea', { class: 'field report-note', rows: 3, maxlength: NOTE_MAX, 'data-testid': 'report-note' });
  liveAttr(liveAttr(note, 'placeholder', 'report.note'), 'aria-label', 'report.note');
  const group = liveAttr(elem('div', { class: 'report-reasons', role: 'radiogroup' }, ...chips), 'aria-label', 'report.title');
  send.addEventListener('click', async () => {
    if (!reason) return;
    send.disabled = true;
    try {
      await activeApi.report({ target: { type: target.type, id: target.id }, reason, text: note.value.trim().slice(0, NOTE_MAX) });
      sheet.close();
      showToast(t('report.thanks'));
    } catch {
      send.disabled = false;
      showToast(t('common.error'));
    }
  });
  sheet.body.append(
    liveText(elem('p', { class: 'sheet-text' }), 'report.about', { what: target.label }),
    group,
    note,
    elem('div', { class: 'sheet-actions' }, send),
  );
}

/** Asks to block the target's author; true once blocked. */
export async function confirmBlock(target: ReportTarget & { handle: string }): Promise<boolean> {
  const name = target.handle;
  const yes = await confirmSheet({
    title: t('block.title', { name }),
    text: t('block.text'),
    ok: t('block.ok'),
    danger: true,
    testid: 'block-sheet',
  });
  if (!yes) return false;
  try {
    await activeApi.block(target.handle, true);
  } catch {
    showToast(t('common.error'));
    return false;
  }
  showToast(t('block.done', { name }));
  target.onBlocked?.(target.handle);
  return true;
}

function menuItem(testid: string, glyph: string, label: string, choose: () => void): HTMLButtonElement {
  return elem(
    'button',
    { class: 'qx-btn danger-btn wide', type: 'button', 'data-testid': testid, onclick: choose },
    icon(glyph),
    elem('span', null, label),
  );
}

function openMoreMenu(target: ReportTarget): void {
  const sheet = openSheet({ title: target.label, testid: 'more-sheet', owner: target.owner });
  const then = (next: () => void) => () => {
    sheet.close();
    next();
  };
  const { handle } = target;
  sheet.body.append(
    elem(
      'div',
      { class: 'more-items' },
      menuItem('more-report', 'flag', t('report.menu'), then(() => openReportSheet(target))),
      handle ? menuItem('more-block', 'block', t('block.menu', { name: handle }), then(() => void confirmBlock({ ...target, handle }))) : null,
    ),
  );
}

/** The "more" button: a menu to report the target or block its author. `target` is asked at click time. */
export function moreMenuButton(target: () => ReportTarget, className = 'more-btn'): HTMLButtonElement {
  const button = elem('button', { class: className, type: 'button', 'data-testid': 'more' }, icon('more_horiz'));
  button.addEventListener('click', (event) => {
    // The card under the button has clicks of its own.
    event.stopPropagation();
    openMoreMenu(target());
  });
  return liveAttr(button, 'aria-label', 'report.more');
}

/** The more button of a player's own page or chat: report or block them. */
export function userMoreButton(handle: string, onBlocked: () => void, owner: DisposableStore): HTMLButtonElement {
  return moreMenuButton(() => ({ type: 'user', id: handle, label: `@${handle}`, handle, onBlocked, owner }), 'qx-btn icon-btn more-btn');
}
