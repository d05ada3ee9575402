import { describe, expect, it } from 'vitest';
import { buyTestId, firstPurchaseTotal, formatPrice, formatUsdPrice, gemWidth } from '../../src/screens/store/prices';

describe('formatPrice', () => {
  it.each([
    [499, 'tr', '4,99 $'],
    [499, 'tr-TR', '4,99 $'],
    [199900, 'tr', '1.999,00 $'],
    [500, 'tr', '5,00 $'],
    [499, 'en', '$4.99'],
    [99, 'en', '$0.99'],
    [499, 'de', '4,99 $'],
    [499, 'ja', '$4.99'],
    [499, 'not a locale!', '$4.99'],
    [500, 'x_bad', '$5.00'],
  ])('%i cents in %j read %j', (cents, locale, expected) => {
    expect(formatPrice(cents, locale).replace(/\u00a0/g, ' ')).toBe(expected);
  });

  it('falls back to two decimals for a locale the browser rejects', () => {
    expect(formatUsdPrice(1999, '??')).toBe('$19.99');
  });
});

describe('pack display', () => {
  it.each([
    [100, true, 200],
    [100, false, 100],
    [6000, true, 12000],
  ])('a pack of %i gems with the first-purchase bonus %s gives %i', (gems, firstPurchaseBonus, expected) => {
    expect(firstPurchaseTotal({ gems }, { firstPurchaseBonus })).toBe(expected);
  });

  it('widens the gem picture with the place in the list, the seventh like the sixth', () => {
    expect([0, 1, 2, 3, 4, 5, 6, 12].map(gemWidth)).toEqual([33, 37, 42, 45, 48, 51, 51, 51]);
  });

  it('names the buy button after the digits of the pack id', () => {
    expect(buyTestId({ id: 'fyx.example.gems_550' })).toBe('buy-550');
    expect(buyTestId({ id: 'com.my_app.gems_100' })).toBe('buy-100');
  });
});
