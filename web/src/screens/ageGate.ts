// The age gate: runs a server action reserved for older players, asking the birth year once when
// the server needs it. The server alone decides who is old enough.
import './ageGate.css';
import { activeApi } from '../api/select';
import { isApiError } from '../api/errors';
import type { PlatformApi } from '../api/http';
import { t } from '../i18n';
import { elem } from '../ui/elem';
import { liveAttr, liveText } from '../ui/labels';
import { openSheet, showToast } from '../ui/sheet';

const YOUNGEST = 5;
const OLDEST = 100;

/** The years offered, newest first: five to a hundred years back from `now`. */
export function birthYearChoices(now = new Date()): number[] {
  const year = now.getFullYear();
  return Array.from({ length: OLDEST - YOUNGEST + 1 }, (_, i) => year - YOUNGEST - i);
}

/** The birth-year sheet; the chosen year, or undefined when it is closed. */
export function askBirthYear(now = new Date()): Promise<number | undefined> {
  return new Promise((resolve) => {
    let answer: number | undefined;
    const sheet = openSheet({ title: t('age.title'), testid: 'age-sheet', onClose: () => resolve(answer) });
    const select = liveAttr(
      elem('select', { class: 'age-year', 'data-testid': 'age-year' }, liveText(elem('option', { value: '' }), 'age.pick')),
      'aria-label',
      'age.title',
    );
    select.append(...birthYearChoices(now).map((year) => elem('option', { value: year }, year)));
    const ok = liveText(
      elem('button', { class: 'qx-btn primary wide', type: 'button', 'data-testid': 'age-ok', disabled: true }),
      'common.continue',
    );
    select.addEventListener('change', () => (ok.disabled = select.value === ''));
    ok.addEventListener('click', () => {
      answer = Number(select.value);
      sheet.close();
    });
    sheet.body.append(liveText(elem('p', { class: 'sheet-text' }), 'age.text'), select, elem('div', { class: 'sheet-actions' }, ok));
  });
}

function blocked(error: unknown): boolean {
  if (!isApiError(error, 'AGE_BLOCKED')) return false;
  showToast(t('age.blocked'));
  return true;
}

/** Runs `action`; its result, or undefined when the player is too young or gives no year. */
export async function withAgeGate<T>(
  action: () => Promise<T>,
  api: Pick<PlatformApi, 'setBirthYear'> = activeApi,
): Promise<T | undefined> {
  try {
    return await action();
  } catch (error) {
    if (blocked(error)) return undefined;
    if (!isApiError(error, 'AGE_REQUIRED')) throw error;
  }
  const year = await askBirthYear();
  if (year === undefined) return undefined;
  await api.setBirthYear(year);
  try {
    return await action();
  } catch (error) {
    if (blocked(error)) return undefined;
    throw error;
  }
}
