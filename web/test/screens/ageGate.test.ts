// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../src/api/errors';
import { askBirthYear, birthYearChoices, withAgeGate } from '../../src/screens/ageGate';

const byTestId = <E extends HTMLElement = HTMLElement>(id: string) => document.querySelector<E>(`[data-testid="${id}"]`);
const required = () => new ApiError('AGE_REQUIRED', 'birth year needed', 403);
const tooYoung = () => new ApiError('AGE_BLOCKED', 'under 16', 403);

/** Waits (a bounded number of turns) until the birth-year sheet is open. */
async function sheetOpen(): Promise<void> {
  for (let turn = 0; turn < 50 && !byTestId('age-sheet'); turn += 1) await Promise.resolve();
  expect(byTestId('age-sheet')).not.toBeNull();
}

function pickYear(year: number): void {
  const select = byTestId<HTMLSelectElement>('age-year')!;
  select.value = String(year);
  select.dispatchEvent(new Event('change'));
  byTestId<HTMLButtonElement>('age-ok')!.click();
}

/** An action answering the given outcomes in turn: an error to throw, or a value. */
function actionOf(...outcomes: Array<Error | string>) {
  return vi.fn(async () => {
    const next = outcomes.shift();
    if (next instanceof Error) throw next;
    return next;
  });
}

function toasts(): string[] {
  return [...document.querySelectorAll('.qx-toast')].map((toast) => toast.textContent ?? '');
}

afterEach(() => {
  document.body.innerHTML = '';
});

describe('withAgeGate', () => {
  it.each([
    // [case, outcomes, what the player does, result, action runs, years stored, toast]
    ['passes an allowed action through', ['sent'], null, 'sent', 1, [], []],
    ['stops a blocked player without asking', [tooYoung()], null, undefined, 1, [], ['This feature is for players who are 16 or older.']],
    ['cancels silently when the sheet is closed', [required(), 'sent'], 'close', undefined, 1, [], []],
    ['stores the year and runs the action once more', [required(), 'sent'], 1990, 'sent', 2, [1990], []],
    ['stops when the retry is blocked', [required(), tooYoung()], 2015, undefined, 2, [2015], ['This feature is for players who are 16 or older.']],
  ] as const)('%s', async (_case, outcomes, player, result, runs, stored, shown) => {
    document.body.append(Object.assign(document.createElement('div'), { className: 'toasts' }));
    const action = actionOf(...outcomes);
    const api = { setBirthYear: vi.fn(async (_year: number) => ({}) as never) };
    const gated = withAgeGate(action, api);
    if (player === 'close') {
      await sheetOpen();
      byTestId('age-sheet-close')!.click();
    } else if (player !== null) {
      await sheetOpen();
      pickYear(player);
    }
    expect(await gated).toBe(result);
    expect(action).toHaveBeenCalledTimes(runs);
    expect(api.setBirthYear.mock.calls.map(([year]) => year)).toEqual(stored);
    expect(toasts()).toEqual(shown);
    expect(byTestId('age-sheet')).toBeNull();
  });

  it('asks only once: a second "required" after the year propagates', async () => {
    const action = actionOf(required(), required());
    const gated = withAgeGate(action, { setBirthYear: vi.fn(async () => ({}) as never) });
    await sheetOpen();
    pickYear(2000);
    await expect(gated).rejects.toMatchObject({ code: 'AGE_REQUIRED' });
    expect(action).toHaveBeenCalledTimes(2);
  });

  it('lets other errors through without asking', async () => {
    const failure = new ApiError('RATE_LIMITED', 'slow down', 429);
    await expect(withAgeGate(actionOf(failure), { setBirthYear: vi.fn() })).rejects.toBe(failure);
    expect(byTestId('age-sheet')).toBeNull();
  });
});

describe('askBirthYear', () => {
  it('offers 2021 down to 1926 in 2026, newest first', () => {
    const years = birthYearChoices(new Date(2026, 5, 1));
    expect([years.length, years[0], years.at(-1)]).toEqual([96, 2021, 1926]);
  });

  it('keeps Continue disabled until a year is picked, and answers it', async () => {
    const answer = askBirthYear(new Date(2026, 0, 1));
    const select = byTestId<HTMLSelectElement>('age-year')!;
    const ok = byTestId<HTMLButtonElement>('age-ok')!;
    expect([select.options[0]!.value, select.options[0]!.textContent, select.options[1]!.value]).toEqual(['', 'Pick a year', '2021']);
    expect(select.getAttribute('aria-label')).toBe('Your birth year');
    expect(ok.disabled).toBe(true);
    select.value = '1980';
    select.dispatchEvent(new Event('change'));
    expect(ok.disabled).toBe(false);
    select.value = '';
    select.dispatchEvent(new Event('change'));
    expect(ok.disabled).toBe(true);
    pickYear(1980);
    expect(await answer).toBe(1980);
  });

  it('answers nothing on Escape', async () => {
    const answer = askBirthYear();
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true }));
    expect(await answer).toBeUndefined();
  });
});
