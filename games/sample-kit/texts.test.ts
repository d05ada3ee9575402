import { describe, expect, test } from 'vitest';
import { gameLanguage, kitTexts } from './texts';

describe('game language', () => {
  test.each([
    ['de', 'de'],
    ['DE-at', 'de'],
    ['pt-PT', 'pt-BR'],
    ['pt_br', 'pt-BR'],
    ['zh-TW', 'zh-Hans'],
    ['zh-hans', 'zh-Hans'],
    ['ko-KR', 'ko'],
    ['nl', 'en'],
    ['', 'en'],
    [undefined, 'en'],
  ])('%s plays in %s', (tag, language) => {
    expect(gameLanguage(tag)).toBe(language);
  });

  test('numbers stay in the texts that carry them', () => {
    for (const texts of Object.values(kitTexts)) {
      expect(texts.best(1234)).toContain('1234');
      expect(texts.score(7)).toContain('7');
    }
  });
});
