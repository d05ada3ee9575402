import { describe, expect, it } from 'vitest';
import { detectPlatform, pickLocalized, toQuery } from '../../src/api';
import { deviceId } from '../../src/api/device';
import { createSafeStorage } from '../../src/base/storage';
import { memoryStorage } from './harness';

describe('pickLocalized', () => {
  it.each([
    [{ en: 'Run', tr: 'Koş' }, 'tr-TR', 'Koş'],
    [{ de: 'Lauf' }, 'fr', 'Lauf'],
    [{ en: 'Run', 'pt-BR': 'Corra', pt: 'Corre' }, 'pt-BR', 'Corra'],
    [{ en: 'Run', pt: 'Corre' }, 'pt-BR', 'Corre'],
    [{ en: 'Run', tr: 'Koş' }, 'ja', 'Run'],
    [{}, 'en', ''],
    [undefined, 'en', ''],
  ])('%o for %s is %s', (text, locale, expected) => {
    expect(pickLocalized(text, locale)).toBe(expected);
  });
});

describe('toQuery', () => {
  it.each([
    [{}, ''],
    [{ cursor: undefined, following: false }, ''],
    [{ cursor: null, category: '' }, ''],
    [{ scope: 'global', n: 10 }, '?scope=global&n=10'],
    [{ following: true, cursor: 'a b&c' }, '?following=true&cursor=a+b%26c'],
    [{ limit: 0 }, '?limit=0'],
  ])('%o → %s', (params, expected) => {
    expect(toQuery(params)).toBe(expected);
  });
});

describe('detectPlatform', () => {
  it.each<[object, string]>([
    [{ __FYX__: { core: {}, event: {} } }, 'desktop'],
    [{ __FYX__: {}, Capacitor: { getPlatform: () => 'ios' } }, 'desktop'],
    [{ Capacitor: { getPlatform: () => 'ios' } }, 'ios'],
    [{ Capacitor: { getPlatform: () => 'android' } }, 'android'],
    [{ Capacitor: { getPlatform: () => 'web' } }, 'web'],
    [{ Capacitor: { getPlatform: (): never => { throw new Error('gone'); } } }, 'web'],
    [{}, 'web'],
  ])('%o → %s', (global, expected) => {
    expect(detectPlatform(global)).toBe(expected);
  });
});

describe('safeStorage', () => {
  it('keeps what storage refused in memory for the page, and reads as empty otherwise', () => {
    const refusing = createSafeStorage(() => {
      throw new Error('quota');
    });
    expect(refusing.get('fyx.session')).toBeNull();
    refusing.set('fyx.session', 'x');
    expect(refusing.get('fyx.session')).toBe('x');
    refusing.del('fyx.session');
    expect(refusing.get('fyx.session')).toBeNull();
  });

  it('a refused write does not leave an older stored value visible', () => {
    const map = new Map([['k', 'old']]);
    let full = false;
    const store = createSafeStorage(() => ({
      getItem: (key: string) => map.get(key) ?? null,
      setItem: (key: string, value: string) => {
        if (full) throw new Error('QuotaExceededError');
        map.set(key, value);
      },
      removeItem: (key: string) => void map.delete(key),
    }));
    full = true;
    store.set('k', 'new');
    expect(store.get('k')).toBe('new');
    full = false;
    store.set('k', 'newer');
    expect(map.get('k')).toBe('newer');
    expect(store.get('k')).toBe('newer');
  });
});

describe('deviceId', () => {
  it.each([
    ['absent', undefined, 'made-uuid-0001'],
    ['kept', 'device-0001', 'device-0001'],
    ['too short to be accepted', 'x', 'made-uuid-0001'],
  ])('%s', (_, stored, expected) => {
    const store = memoryStorage();
    if (stored !== undefined) store.set('fyx.device', stored);
    expect(deviceId(store, () => 'made-uuid-0001')).toBe(expected);
    expect(store.get('fyx.device')).toBe(expected);
  });
});
