// @vitest-environment happy-dom
import { describe, expect, it } from 'vitest';
import { currentLanguage, ensureLanguage, setLanguage, t, tn, type LanguageTag } from '../../src/i18n';
import { relativeTime } from '../../src/ui/hx';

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
    ['make.needGems', 1, 'Нужен ещё 1 кристалл.'],
    ['make.needGems', 3, 'Нужно ещё 3 кристалла.'],
    ['make.needGems', 11, 'Нужно ещё 11 кристаллов.'],
    ['store.restored', 21, 'Восстановлена 21 покупка'],
    ['delete.forfeit', 2, 'У тебя 2 купленных кристалла. Они сгорят, вернуть деньги нельзя.'],
  ])('Russian tn(%s, %d) is "%s"', async (base, n, expected) => {
    await setLanguage('ru');
    expect(tn(base, n)).toBe(expected);
  });

  // Counted texts never read "1 more Gems": the singular form is chosen by the count.
  it.each([
    ['en', 'make.needGems', 1, 'You need 1 more Gem.'],
    ['en', 'make.needGems', 2, 'You need 2 more Gems.'],
    ['en', 'store.thanksSub', 1, '1 Gem added'],
    ['de', 'store.thanksSub', 1, '1 Edelstein hinzugefügt'],
    ['fr', 'publish.findings', 1, '1 point à vérifier'],
    ['fr', 'publish.findings', 0, '0 point à vérifier'],
    ['pt-BR', 'petek.plays', 0, 'Jogado 0x'],
    ['es', 'game.tipAchievements', 1, 'Este juego tiene 1 logro; se desbloquea en el primer minuto.'],
  ] as const)('%s tn(%s, %d) is "%s"', async (tag: LanguageTag, base, n, expected) => {
    await setLanguage(tag);
    expect(tn(base, n)).toBe(expected);
  });

  // A bare count reads as a date or a duration in these languages; the list rows mean "ago".
  it.each([
    ['ja', ['5分前', '3時間前', '4日前']],
    ['ko', ['5분 전', '3시간 전', '4일 전']],
    ['zh-Hans', ['5 分钟前', '3 小时前', '4 天前']],
    ['en', ['5 min', '3 h', '4 d']],
  ] as const)('relative times in %s', async (tag: LanguageTag, expected) => {
    await setLanguage(tag);
    const now = 1_700_000_000_000;
    const ago = [5 * 60_000, 3 * 3_600_000, 4 * 86_400_000].map((elapsed) => relativeTime(now - elapsed, now));
    expect(ago).toEqual(expected);
  });
});
