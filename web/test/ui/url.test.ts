import { describe, expect, it } from 'vitest';
import { safeImageUrl } from '../../src/ui/url';

describe('safeImageUrl', () => {
  it.each([
    ['https://cdn.fyx.example/icon.webp', 'https://cdn.fyx.example/icon.webp'],
    ['http://127.0.0.1:8080/a.png', 'http://127.0.0.1:8080/a.png'],
    ['/assets/sample-sky-dash-AbC_12-9.webp', '/assets/sample-sky-dash-AbC_12-9.webp'],
    ['javascript:alert(1)', null],
    ['data:image/svg+xml,<svg onload=alert(1)>', null],
    ['//evil.example/x.webp', null],
    ['/\\evil.example/x.webp', null],
    ['file:///etc/passwd', null],
    ['', null],
    [undefined, null],
    [42, null],
  ])('%s -> %s', (value, expected) => expect(safeImageUrl(value)).toBe(expected));
});
