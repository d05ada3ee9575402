// @vitest-environment happy-dom
import { afterEach, describe, expect, it } from 'vitest';
import { setLanguage } from '../../src/i18n';
import { placeholderScreen } from '../../src/router/placeholder';
import { tabIds, type TabId } from '../../src/router/route';

afterEach(() => setLanguage('en'));

describe('placeholderScreen', () => {
  // Every tab: whether its head has the back link.
  const cases: [TabId, boolean][] = [
    ['discover', false],
    ['hero', true],
    ['make', true],
    ['publish', true],
    ['store', true],
    ['missions', true],
    ['settings', true],
    ['messages', true],
    ['notifications', true],
    ['user', true],
    ['clip', true],
    ['watch', true],
    ['result', true],
    ['signin', true],
  ];

  it('covers every tab id', () => {
    expect(cases.map(([id]) => id).sort()).toEqual([...tabIds].sort());
  });

  it.each(cases)(
    '%s: back link %s',
    (id, back) => {
      const { el } = placeholderScreen(id);
      expect(el.dataset.testid).toBe(`tab-${id}`);
      const backLink = el.querySelector('a.qx-btn.back-btn[data-testid="back"]');
      expect(backLink?.getAttribute('href') ?? null).toBe(back ? '#/' : null);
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
