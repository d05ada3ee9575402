import { describe, expect, it } from 'vitest';
import { agoLabel, ageLabel, cleanPrompt, dueLabel, formatCents, formatUsd, isoDate, jsonPreview, ownerLabel } from '../../src/admin/format';

const H = 3_600_000;
const now = 1_800_000_000_000;

describe('due labels', () => {
  it.each([
    [47 * H, 'kalan 47 sa', false],
    [49 * H, 'kalan 2 gün', false],
    [-30_000, 'gecikti 1 dk', true],
    [10 * 60_000, 'kalan 10 dk', false],
    [0, 'kalan 1 dk', false],
    [-3 * 86_400_000, 'gecikti 3 gün', true],
  ])('%d ms -> %s', (d, text, late) => expect(dueLabel(now + d, now)).toEqual({ text, late }));
});

describe('ages', () => {
  it.each([
    [10_000, 'şimdi', 'şimdi'],
    [-5_000, 'şimdi', 'şimdi'],
    [5 * 60_000, '5 dk', '5 dk önce'],
    [5 * H + 59 * 60_000, '5 sa', '5 sa önce'],
    [50 * H, '2 gün', '2 gün önce'],
  ])('%d ms ago', (n, short, long) => {
    expect(ageLabel(now - n, now)).toBe(short);
    expect(agoLabel(now - n, now)).toBe(long);
  });
});

describe('money and values', () => {
  it.each([
    [123.456, '$123'],
    [12.345, '$12.35'],
    [1, '$1.00'],
    [0.01234, '$0.0123'],
    [0, '$0.0000'],
  ])('usd %d -> %s', (n, text) => expect(formatUsd(n)).toBe(text));

  it('cents, ISO dates and owners', () => {
    expect(formatCents(123456)).toBe('$1234.56');
    expect(isoDate(Date.UTC(2026, 11, 16, 23, 59))).toBe('2026-12-16');
    expect(ownerLabel({ displayName: 'Ayşe', handle: 'ayse' })).toBe('Ayşe#ayse');
  });

  it.each([
    [undefined, '-'],
    [null, '-'],
    ['plain <b>text</b>', 'plain <b>text</b>'],
    [{ a: [1] }, '{\n "a": [\n  1\n ]\n}'],
    ['x'.repeat(1500), `${'x'.repeat(1200)} …`],
  ])('json preview of %j', (value, text) => expect(jsonPreview(value)).toBe(text));
});

describe('prompt cleaning', () => {
  it.each([
    ['<player_request>a  cat\n that jumps</player_request>', 'a cat that jumps'],
    ['  no markers  ', 'no markers'],
    ['<player_request>one</player_request><player_request>two</player_request>', 'one two'],
  ])('%j', (prompt, text) => expect(cleanPrompt(prompt)).toBe(text));
});
