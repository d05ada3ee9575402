import { describe, expect, test } from 'vitest';
import {
  commandId, count, deviceId, handle, id, idemKey, imageUrl, itemId, localDate, localizedText, page, pageQuery, queryFlag,
  sitePath, slug, timestamp, url, wsUrl, z,
} from '../../src/contract';

const accepts = (schema: z.ZodType, value: unknown) => schema.safeParse(value).success;

describe.each<[string, z.ZodType, unknown[], unknown[]]>([
  ['id', id, ['a', 'x'.repeat(64)], ['', 'x'.repeat(65), 7]],
  ['slug', slug, ['abc', 'hex-runner', 'a1b', 'a'.repeat(32)], ['ab', 'a'.repeat(33), '-abc', 'abc-', 'Abc', 'a_bc']],
  ['handle', handle, ['abc', 'ayse_k', 'a'.repeat(20)], ['ab', 'a'.repeat(21), 'Ayse', 'ay-se', 'ay se']],
  ['item id', itemId, ['hero_knight', 'mount_bee', 'cape_red_gold'], ['hero_', 'hero_red_gold', 'cape_Red', 'hat_red']],
  ['local date', localDate, ['2025-10-09'], ['2025-1-09', '09.10.2025', '2025-10-09T00:00']],
  ['timestamp', timestamp, [0, 1_760_000_000_000, Number.MAX_SAFE_INTEGER], [-1, 1.5, Number.MAX_SAFE_INTEGER + 1, '5']],
  ['count', count, [0, 3], [-1, 0.5]],
  ['idemKey', idemKey, ['x'.repeat(8), 'x'.repeat(160)], ['x'.repeat(7), 'x'.repeat(161)]],
  ['deviceId', deviceId, ['x'.repeat(8), 'x'.repeat(128)], ['x'.repeat(7), 'x'.repeat(129)]],
  ['commandId', commandId, ['6f1c2b9e-3c1a-4d8e-9a57-2f0e4c1b7d3a'], ['not-a-uuid', '']],
  [
    'url',
    url,
    ['https://fyx.example/a?b=1', 'http://127.0.0.1:8080/x'],
    ['javascript:alert(1)', 'data:text/html,<b>x</b>', 'ws://fyx.example', 'ftp://fyx.example', '/relative', 'fyx.example'],
  ],
  [
    'image url',
    imageUrl,
    ['https://cdn.fyx.example/i.webp', 'http://127.0.0.1:5173/x.png', '/assets/sample-sky-dash-1a2b3c4d.webp'],
    [
      '//evil.example/x.png',
      '/\\evil.example/x.png',
      'javascript:alert(1)',
      'data:image/png;base64,AAAA',
      'assets/x.webp',
      'fyxapp://localhost/assets/x.webp',
      '/a\nb.png',
      '/a\u0000.png',
      '/' + 'a'.repeat(2048),
    ],
  ],
  ['ws url', wsUrl, ['wss://rt.fyx.example/ws', 'ws://127.0.0.1:9000'], ['https://fyx.example', 'javascript:x']],
  [
    'site path',
    sitePath(20),
    ['/', '/store?paid=1', '/a/b'],
    ['store', '//evil.example', '/\\evil.example', '/a\nb', '/a\u0000', '/a\u007f', 'https://x.example', '/' + 'a'.repeat(20)],
  ],
])('%s', (_, schema, good, bad) => {
  test.each(good)('accepts %j', (value) => expect(accepts(schema, value)).toBe(true));
  test.each(bad)('refuses %j', (value) => expect(accepts(schema, value)).toBe(false));
});

describe('localized text', () => {
  test.each([
    [{ en: 'Hi', tr: 'Selam' }, true],
    [{ en: 'x'.repeat(4000) }, true],
    [{ en: 'x'.repeat(4001) }, false],
    [{ 'zh-Hans': 'x', en: 'Hi' }, true],
    [{ e: 'x', en: 'Hi' }, false],
  ])('%j -> %s', (value, ok) => expect(accepts(localizedText, value)).toBe(ok));

  test.each([[{ tr: 'Selam' }], [{ en: '' }]])('%j is refused with "en is required"', (value) => {
    expect(localizedText.safeParse(value).error?.issues.map((issue) => issue.message)).toEqual(['en is required']);
  });
});

describe('page query', () => {
  test.each([
    [{}, { limit: 25 }],
    [{ limit: '1' }, { limit: 1 }],
    [{ limit: '100', cursor: 'c' }, { limit: 100, cursor: 'c' }],
    [{ limit: 30 }, { limit: 30 }],
  ])('%j reads as %j', (query, expected) => expect(pageQuery.parse(query)).toEqual(expected));

  test.each([[{ limit: '0' }], [{ limit: '101' }], [{ limit: 'ten' }], [{ limit: '2.5' }], [{ cursor: 'c'.repeat(201) }]])(
    '%j is refused',
    (query) => expect(accepts(pageQuery, query)).toBe(false),
  );

  test('a page ends only when next is null', () => {
    const users = page(z.string());
    expect(users.parse({ items: [], next: 'more' })).toEqual({ items: [], next: 'more' });
    expect(accepts(users, { items: ['a'] })).toBe(false);
  });
});

describe('query flag', () => {
  const flag = z.object({ following: queryFlag });
  test.each([
    [{}, false],
    [{ following: 'true' }, true],
    [{ following: 'false' }, false],
    [{ following: true }, true],
  ])('%j reads as %s', (query, expected) => expect(flag.parse(query).following).toBe(expected));

  test.each([['1'], ['yes'], ['']])('%j is refused', (value) => expect(accepts(flag, { following: value })).toBe(false));
});
