import { describe, expect, it } from 'vitest';
import { interpolate, placeholders, pluralRulesFor, pluralText, type TextParams } from '../../src/i18n/text';

describe('interpolate', () => {
  it.each<{ text: string; params?: TextParams; expected: string }>([
    { text: 'Selected: {name}', params: undefined, expected: 'Selected: {name}' },
    { text: 'Selected: {name}', params: {}, expected: 'Selected: {name}' },
    { text: 'Selected: {name}', params: { title: 'Chess' }, expected: 'Selected: {name}' },
    { text: 'Selected: {name}', params: { name: 'Chess' }, expected: 'Selected: Chess' },
    { text: 'Loading · {done} / {total} MB', params: { done: 3 }, expected: 'Loading · 3 / {total} MB' },
    { text: '{n} and {n}', params: { n: 0 }, expected: '0 and 0' },
    { text: 'Hi {constructor} {toString}', params: { name: 'x' }, expected: 'Hi {constructor} {toString}' },
    { text: 'Hi {name}', params: { name: '{n}' }, expected: 'Hi {n}' },
    { text: 'Keep { name } and {na-me}', params: { name: 'x' }, expected: 'Keep { name } and {na-me}' },
  ])('$text with $params', ({ text, params, expected }) => {
    expect(interpolate(text, params)).toBe(expected);
  });
});

describe('placeholders', () => {
  it('lists the names in order', () => {
    expect(placeholders('{score} in {game} on {n_1}')).toEqual(['score', 'game', 'n_1']);
    expect(placeholders('no placeholders')).toEqual([]);
  });
});

describe('pluralRulesFor', () => {
  it('falls back to English rules for a tag the runtime rejects', () => {
    expect(pluralRulesFor('not_a tag').resolvedOptions().locale).toBe('en');
    expect(pluralRulesFor('ru').select(3)).toBe('few');
  });
});

describe('pluralText', () => {
  const english = { 'x.one': 'en one', 'x.other': 'en other', 'only.other': 'en only other' };
  const russian = { 'x.one': 'ru one', 'x.few': 'ru few', 'x.many': 'ru many', 'x.other': 'ru other' };
  const rules = pluralRulesFor('ru');

  it.each([
    [1, 'ru one'],
    [21, 'ru one'],
    [3, 'ru few'],
    [24, 'ru few'],
    [5, 'ru many'],
    [11, 'ru many'],
    [0, 'ru many'],
    [1.5, 'ru other'],
  ])('Russian %d takes "%s"', (n, expected) => {
    expect(pluralText(russian, english, rules, 'x', n)).toBe(expected);
  });

  it('falls back to the other form, then to English, then to the base key', () => {
    const partial = { 'x.one': 'ru one', 'x.other': 'ru other' };
    expect(pluralText(partial, english, rules, 'x', 3)).toBe('ru other');
    expect(pluralText(partial, english, rules, 'only', 3)).toBe('en only other');
    expect(pluralText(partial, english, rules, 'missing', 3)).toBe('missing');
  });
});
