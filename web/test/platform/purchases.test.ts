import { afterEach, describe, expect, it, vi } from 'vitest';
import type { PlatformApi } from '../../src/api/http';
import { isApiError } from '../../src/api/errors';
import type { GemPack } from '../../src/contract';
import {
  checkoutTarget,
  purchaseAdapter,
  setPurchaseAdapter,
  webPurchaseAdapter,
  type PurchaseAdapter,
} from '../../src/platform/purchases';

const pack: GemPack = { id: 'fyx.example.gems_100', gems: 100, priceUsdCents: 499, bonusPct: 0, badge: null };

function checkoutApi(answer: string | Error) {
  const checkoutUrl = vi.fn(async (_packId: string, _success: string, _cancel: string) => {
    if (answer instanceof Error) throw answer;
    return answer;
  });
  return { checkoutUrl };
}

function navigation(opener?: (url: string) => Promise<unknown>) {
  const go = vi.fn((_url: string) => {});
  const openExternal = opener ? vi.fn(opener) : undefined;
  return { go, openExternal, nav: openExternal ? { go, openExternal } : { go } };
}

describe('checkoutTarget', () => {
  it.each([
    ['https://checkout.fyx.example/c/pay_1', { kind: 'external', url: 'https://checkout.fyx.example/c/pay_1' }],
    ['HTTPS://Checkout.fyx.example/x', { kind: 'external', url: 'https://checkout.fyx.example/x' }],
    ['#/store?paid=fyx.example.gems_100', { kind: 'page', url: '#/store?paid=fyx.example.gems_100' }],
    ['http://checkout.fyx.example/c/pay_1', null],
    ['javascript:alert(1)', null],
    ['data:text/html,<b>pay</b>', null],
    ['//checkout.fyx.example/c', null],
    ['/#/store', null],
    ['#store', null],
    ['fyx://store', null],
    ['https://checkout.fyx.example/c\n/x', null],
    ['', null],
  ])('%j leads to %j', (value, expected) => {
    expect(checkoutTarget(value)).toEqual(expected);
  });
});

describe('the web adapter', () => {
  it('asks for a checkout with the store return paths and navigates this page in a browser', async () => {
    const api = checkoutApi('https://checkout.fyx.example/c/pay_1');
    const { go, nav } = navigation();
    const adapter = webPurchaseAdapter(api, nav);
    expect(adapter.kind).toBe('web');
    expect(adapter.restore).toBeUndefined();
    expect(adapter.priceLabel).toBeUndefined();
    await expect(adapter.buy(pack)).resolves.toEqual({ status: 'redirected' });
    expect(api.checkoutUrl).toHaveBeenCalledWith(pack.id, '/#/store?paid=1', '/#/store?cancelled=1');
    expect(go).toHaveBeenCalledWith('https://checkout.fyx.example/c/pay_1');
  });

  it('hands an https checkout to the system browser inside the desktop shell and stays on the page', async () => {
    const { go, openExternal, nav } = navigation(async () => undefined);
    const adapter = webPurchaseAdapter(checkoutApi('https://checkout.fyx.example/c/pay_2'), nav);
    await expect(adapter.buy(pack)).resolves.toEqual({ status: 'redirected', external: true });
    expect(openExternal).toHaveBeenCalledWith('https://checkout.fyx.example/c/pay_2');
    expect(go).not.toHaveBeenCalled();
  });

  it('follows a route of this page itself in the page, also inside the desktop shell', async () => {
    const { go, openExternal, nav } = navigation(async () => undefined);
    await webPurchaseAdapter(checkoutApi('#/store?paid=fyx.example.gems_100'), nav).buy(pack);
    expect(go).toHaveBeenCalledWith('#/store?paid=fyx.example.gems_100');
    expect(openExternal).not.toHaveBeenCalled();
  });

  it.each([['http://checkout.fyx.example/c'], ['javascript:alert(1)']])(
    'refuses the checkout address %j and goes nowhere',
    async (answer) => {
      const { go, openExternal, nav } = navigation(async () => undefined);
      const error = await webPurchaseAdapter(checkoutApi(answer), nav).buy(pack).catch((e: unknown) => e);
      expect(isApiError(error, 'INTERNAL')).toBe(true);
      expect(go).not.toHaveBeenCalled();
      expect(openExternal).not.toHaveBeenCalled();
    },
  );

  it('passes on a failing checkout request and a failing opener', async () => {
    const refused = new Error('MAINTENANCE');
    await expect(webPurchaseAdapter(checkoutApi(refused), navigation().nav).buy(pack)).rejects.toBe(refused);
    const broken = navigation(async () => Promise.reject(new Error('not opened')));
    await expect(webPurchaseAdapter(checkoutApi('https://checkout.fyx.example/c'), broken.nav).buy(pack)).rejects.toThrow(
      'not opened',
    );
  });

  describe('on the window', () => {
    afterEach(() => vi.unstubAllGlobals());

    it('uses the shell opener when the page has one, else navigates the location', async () => {
      const assign = vi.fn();
      vi.stubGlobal('location', { assign });
      const api = checkoutApi('https://checkout.fyx.example/c/pay_3');
      await webPurchaseAdapter(api).buy(pack);
      expect(assign).toHaveBeenCalledWith('https://checkout.fyx.example/c/pay_3');

      const open = vi.fn(async () => undefined);
      vi.stubGlobal('__FYX_OPEN__', open);
      await expect(webPurchaseAdapter(api).buy(pack)).resolves.toEqual({ status: 'redirected', external: true });
      expect(open).toHaveBeenCalledWith('https://checkout.fyx.example/c/pay_3');
      expect(assign).toHaveBeenCalledTimes(1);
    });
  });
});

describe('the current adapter', () => {
  afterEach(() => setPurchaseAdapter(null));

  it('is a web adapter for the given client until one is installed', async () => {
    const api = checkoutApi('#/store?paid=1') as unknown as PlatformApi;
    expect(purchaseAdapter(api).kind).toBe('web');
    const native: PurchaseAdapter = { kind: 'native', buy: async () => ({ status: 'cancelled' }) };
    setPurchaseAdapter(native);
    expect(purchaseAdapter(api)).toBe(native);
    setPurchaseAdapter(null);
    expect(purchaseAdapter(api).kind).toBe('web');
  });
});
