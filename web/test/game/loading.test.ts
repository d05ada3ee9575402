// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../src/i18n';
import { loadingOverlay, type ScreenLaunch } from '../../src/game/loading';

const launchWith = (achievements: number) => ({ achievements }) as ScreenLaunch;
const tipOf = (el: HTMLElement) => el.querySelector('.gl-tip p')!.textContent;

afterEach(() => setLanguage('en'));

describe('loading overlay tip', () => {
  it.each([
    [1, 'This game has 1 achievement; it unlocks in the first minute.'],
    [4, 'This game has 4 achievements; the first unlocks in the first minute.'],
  ])('names %i achievements with the matching form', (count, expected) => {
    const overlay = loadingOverlay('Tower', null);
    overlay.dress(launchWith(count));
    expect(tipOf(overlay.el)).toBe(expected);
    overlay.dispose();
  });

  it('takes the new language\'s form for the same count after a switch', async () => {
    const overlay = loadingOverlay('Tower', null);
    overlay.dress(launchWith(3));
    await setLanguage('ru');
    expect(tipOf(overlay.el)).toBe('В игре 3 достижения. Первое откроется в первую же минуту.');
    overlay.dispose();
  });
});
