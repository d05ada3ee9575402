// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../src/i18n';
import { placeholderScreen } from '../../src/router/placeholder';
import { tabIds, type TabId } from '../../src/router/route';

afterEach(() => setLanguage('en'));

describe('placeholderScreen', () => {
  // Every tab: whether its head has the back link, whether it offers the way to the settings.
  const cases: [TabId, boolean, boolean][] = [
    ['discover', false, false],
    ['hero', false, true],
    ['make', true, false],
    ['publish', true, false],
    ['store', true, false],
    ['missions', true, false],
    ['settings', true, false],
    ['messages', true, false],
    ['notifications', true, false],
    ['user', true, false],
    ['clip', true, false],
    ['watch', true, false],
    ['result', true, false],
    ['signin', true, false],
  ];

  it('covers every tab id', () => {
    expect(cases.map(([id]) => id).sort()).toEqual([...tabIds].sort());
  });

  it.each(cases)(
    '%s: back link %s, settings link %s',
    (id, back, settings) => {
      const { el } = placeholderScreen(id);
      expect(el.dataset.testid).toBe(`tab-${id}`);
      const backLink = el.querySelector('a.qx-btn.back-btn[data-testid="back"]');
      expect(backLink?.getAttribute('href') ?? null).toBe(back ? '#/' : null);
      expect(el.querySelector('[data-testid="to-settings"]')?.getAttribute('href') ?? null).toBe(
        settings ? '#/settings' : null,
      );
    },
  );

  it('relabels on a language change until destroyed', async () => {
    const live = placeholderScreen('store');
    const gone = placeholderScreen('make');
    gone.destroy?.();
    await setLanguage('tr');
    expect(live.el.querySelector('h1')!.textContent).not.toBe('Gem shop');
    expect(live.el.querySelector('.back-btn')!.getAttribute('aria-label')).not.toBe('Back');
    expect(gone.el.querySelector('h1')!.textContent).toBe('Make Game');
    expect(gone.el.querySelector('.tab-soon b')!.textContent).toBe('This screen is being built');
  });
});
