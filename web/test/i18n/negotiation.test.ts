import { describe, expect, it } from 'vitest';
import { matchLanguage, textDirection } from '../../src/i18n/languages';

describe('matchLanguage', () => {
  it.each([
    { preferences: ['pt-PT', 'en'], expected: 'pt-BR' },
    { preferences: ['zh-TW'], expected: 'zh-Hans' },
    { preferences: ['zh'], expected: 'zh-Hans' },
    { preferences: ['es_MX'], expected: 'es' },
    { preferences: ['nl'], expected: 'en' },
    { preferences: ['nl', 'de-AT'], expected: 'de' },
    { preferences: ['PT-br'], expected: 'pt-BR' },
    { preferences: ['zh-hans-CN'], expected: 'zh-Hans' },
    { preferences: ['ru_RU'], expected: 'ru' },
    { preferences: ['', 'ko-KR'], expected: 'ko' },
    { preferences: [], expected: 'en' },
  ])('$preferences chooses $expected', ({ preferences, expected }) => {
    expect(matchLanguage(preferences)).toBe(expected);
  });

  it('only offers tags from the available list, falling back to English', () => {
    expect(matchLanguage(['pt-PT', 'fr-CA'], ['en', 'fr-FR'])).toBe('fr-FR');
    expect(matchLanguage(['zh-TW'], ['en', 'tr'])).toBe('en');
    expect(matchLanguage(['pt'], ['en', 'pt-PT'])).toBe('pt-PT');
  });
});

describe('textDirection', () => {
  it.each([
    ['ar', 'rtl'],
    ['he-IL', 'rtl'],
    ['FA', 'rtl'],
    ['ur-PK', 'rtl'],
    ['arn', 'ltr'],
    ['en', 'ltr'],
    ['zh-Hans', 'ltr'],
  ])('%s is %s', (tag, direction) => {
    expect(textDirection(tag)).toBe(direction);
  });
});
