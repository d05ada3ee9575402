import { beforeEach, describe, expect, test, vi } from 'vitest';
import type { PlatformApi } from '../../src/api/http';
import { readQueryFlags, type ApiSettings, type QueryFlags } from '../../src/api/select';
import { createSimulatedApi, simulatedOptions } from '../../src/mock';

/** A fresh copy of the selection module, as a page load would have it. */
async function load() {
  vi.resetModules();
  return import('../../src/api/select');
}

describe('query flags', () => {
  test.each<[string, Partial<QueryFlags>]>([
    ['?shellcheck', { mock: true, debug: true }],
    ['shellcheck=1', { mock: true, debug: true }],
    ['?xshellcheck=1', { mock: false, debug: true }],
    ['?mock', { mock: true }],
    ['?mock=0', { mock: true }],
    ['?a=1&mock&b=2', { mock: true }],
    ['?a=mock', {}],
    ['?mocked', {}],
    ['?fixture=design', { fixture: true }],
    ['?mock&fixture=design&x=1', { mock: true, fixture: true }],
    ['?fixture=designer', {}],
    ['?makeStepMs=0', {}],
    ['?makeStepMs=250', { makeStepMs: 250 }],
    ['?mockFail=me,wallet', { fail: ['me', 'wallet'] }],
    ['?mockEmpty=following&mockFail=me', { mock: false, empty: ['following'], fail: ['me'] }],
    ['', {}],
  ])('%j', (search, expected) => {
    expect(readQueryFlags(search)).toEqual({ mock: false, debug: false, fixture: false, ...expected });
  });

  test('"?makeStepMs=0" leaves the backend its default step', () => {
    expect(simulatedOptions(readQueryFlags('?makeStepMs=0'))).toEqual({ fixture: false });
  });
});

describe('selection', () => {
  const remote: ApiSettings = { mode: '', origin: 'https://api.fyx.example', dev: false };

  test('the handle refuses clearly until a choice is made, then reaches the simulated backend handed in', async () => {
    const { activeApi, apiHandle, selectApi } = await load();
    expect(() => activeApi.petek).toThrow('[api] used before an implementation was selected');
    const build = vi.fn(() => createSimulatedApi());
    selectApi(build, '?mock', remote);
    expect(apiHandle.get()).toBe(apiHandle.original());
    expect((await activeApi.petek()).cells.length).toBeGreaterThan(0);
    expect('bootstrap' in activeApi).toBe(false);
    expect(build).toHaveBeenCalledOnce();
  });

  test.each<[string, string, ApiSettings, 'mock' | 'http']>([
    ['the shellcheck flag', '?shellcheck', remote, 'mock'],
    ['the flag pattern not matching', '?xshellcheck=1', remote, 'http'],
    ['the mock mode setting', '', { ...remote, mode: 'mock' }, 'mock'],
    ['a development build without an origin', '', { mode: '', origin: '', dev: true }, 'mock'],
    ['a development build with an origin', '', { ...remote, dev: true }, 'http'],
    ['a release build without an origin', '', { mode: '', origin: '', dev: false }, 'http'],
  ])('%s selects %s', async (_, search, settings, expected) => {
    const { selectApi, apiHandle, activeApi } = await load();
    expect(selectApi(() => createSimulatedApi(), search, settings)).toBe(expected);
    expect(apiHandle.get() === apiHandle.original()).toBe(expected === 'mock');
    expect('bootstrap' in activeApi).toBe(expected === 'http');
  });
});

describe('forwarding', () => {
  let handle: Awaited<ReturnType<typeof load>>;
  beforeEach(async () => {
    handle = await load();
    handle.selectApi(() => createSimulatedApi(), '?mock');
  });

  test('a holder of the handle reaches each newly set implementation', async () => {
    const { activeApi, apiHandle } = handle;
    const held = activeApi;
    const wallet = { coins: 1, gems: 2, gemsPaid: 0, gemsFree: 2, firstPurchaseBonus: false };
    const replacement = { ...apiHandle.original(), wallet: vi.fn(async () => wallet) } as PlatformApi;
    apiHandle.set(replacement);
    expect(await held.wallet()).toBe(wallet);
    expect(apiHandle.get()).toBe(replacement);
    apiHandle.set(apiHandle.original());
    expect((await held.wallet()).coins).toBe(12450);
    expect(replacement.wallet).toHaveBeenCalledTimes(1);
  });
});
