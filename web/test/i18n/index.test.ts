// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { currentLanguage, ensureLanguage, setLanguage, t, tn } from '../../src/i18n';

// The real wiring: the page's root element and the translations module loaded on demand.
describe('i18n module', () => {
  it('marks the document root on a switch', async () => {
    await setLanguage('tr');
    expect(currentLanguage()).toBe('tr');
    expect(document.documentElement.lang).toBe('tr');
    expect(document.documentElement.dir).toBe('ltr');
    expect(t('nav.play')).toBe('Oyna');
  });

  it('shows the untranslated "nav.play" in English in German', async () => {
    expect(await ensureLanguage('de')).toBe(true);
    await setLanguage('de');
    expect(document.documentElement.lang).toBe('de');
    expect(t('nav.play')).toBe('Play');
    expect(t('nav.discover')).toBe('Entdecken');
    expect(tn('petek.plays', 1)).toBe('1-mal gespielt');
  });

  it.each([
    ['petek.plays', 1, 'Сыграно 1 раз'],
    ['petek.plays', 3, 'Сыграно 3 раза'],
    ['petek.plays', 5, 'Сыграно 5 раз'],
    ['petek.plays', 22, 'Сыграно 22 раза'],
    ['edit.playedTimes', 11, 'Сыграно 11 раз'],
    ['edit.playedTimes', 21, 'Сыграно 21 раз'],
  ])('Russian tn(%s, %d) is "%s"', async (base, n, expected) => {
    await setLanguage('ru');
    expect(tn(base, n)).toBe(expected);
  });
});
