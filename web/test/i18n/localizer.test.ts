// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createSafeStorage } from '../../src/base/storage';
import { deferred, memoryBacking } from '../support/doubles';
import { en } from '../../src/i18n/en';
import type { LayeredLanguage } from '../../src/i18n/languages';
import { createLocalizer, type LayerModule, type LocalizerOptions } from '../../src/i18n/localizer';
import type { TextParams } from '../../src/i18n/text';

// A stand-in translations module whose tables are recognisable per language.
const fakeLayers: LayerModule = {
  layered: (tag: LayeredLanguage) => ({ ...en, 'nav.label': `menu:${tag}` }),
};

const brokenStorage = {
  getItem: (): string | null => {
    throw new Error('denied');
  },
  setItem: (): void => {
    throw new Error('quota');
  },
  removeItem: (): void => {
    throw new Error('quota');
  },
};

function setup(options: Partial<LocalizerOptions> = {}) {
  const root = document.createElement('html');
  root.lang = 'x-page';
  const logError = vi.fn();
  const loadLayers = vi.fn(options.loadLayers ?? (() => Promise.resolve(fakeLayers)));
  const localizer = createLocalizer({
    storage: createSafeStorage(() => memoryBacking()),
    root: () => root,
    browserLanguages: () => [],
    logError,
    ...options,
    loadLayers,
  });
  const heard: string[] = [];
  localizer.onLanguageChange((tag) => heard.push(tag));
  return { localizer, root, logError, loadLayers, heard };
}

afterEach(() => {
  vi.useRealTimers();
});

describe('switching language', () => {
  it('switches to a built-in language without loading translations and marks the root', async () => {
    const { localizer, root, loadLayers, heard } = setup();
    expect(localizer.currentLanguage()).toBe('en');
    expect(root.lang).toBe('x-page');

    await localizer.setLanguage('tr');

    expect(localizer.currentLanguage()).toBe('tr');
    expect(localizer.t('nav.label')).toBe('Ana menü');
    expect(root.lang).toBe('tr');
    expect(root.dir).toBe('ltr');
    expect(heard).toEqual(['tr']);
    expect(loadLayers).not.toHaveBeenCalled();
  });

  it('completes a switch requested before the translations arrive, notifying once', async () => {
    const arrival = deferred<LayerModule>();
    const { localizer, root, heard } = setup({ loadLayers: () => arrival.promise });

    const switching = localizer.setLanguage('ja');
    await Promise.resolve();
    expect(localizer.currentLanguage()).toBe('en');
    expect(heard).toEqual([]);
    expect(root.lang).toBe('x-page');

    arrival.resolve(fakeLayers);
    await switching;

    expect(localizer.currentLanguage()).toBe('ja');
    expect(localizer.t('nav.label')).toBe('menu:ja');
    expect(root.lang).toBe('ja');
    expect(heard).toEqual(['ja']);
  });

  it('builds all eight tables from one load', async () => {
    const { localizer, loadLayers } = setup();
    await localizer.setLanguage('de');
    await localizer.setLanguage('zh-Hans');
    expect(await localizer.ensureLanguage('pt-BR')).toBe(true);
    expect(localizer.t('nav.label')).toBe('menu:zh-Hans');
    expect(loadLayers).toHaveBeenCalledTimes(1);
  });

  it('shares one load between concurrent requests', async () => {
    const arrival = deferred<LayerModule>();
    const { localizer, loadLayers } = setup({ loadLayers: () => arrival.promise });
    const first = localizer.ensureLanguage('fr');
    const second = localizer.ensureLanguage('ko');
    arrival.resolve(fakeLayers);
    expect(await Promise.all([first, second])).toEqual([true, true]);
    expect(loadLayers).toHaveBeenCalledTimes(1);
  });

  const failure = new Error('offline');
  it.each([
    { how: 'rejects', fail: () => Promise.reject(failure) },
    {
      how: 'throws',
      fail: (): Promise<LayerModule> => {
        throw failure;
      },
    },
  ])('keeps the language in force when loading $how, and loads again later', async ({ fail }) => {
    let attempts = 0;
    const { localizer, root, logError, loadLayers, heard } = setup({
      loadLayers: () => (++attempts === 1 ? fail() : Promise.resolve(fakeLayers)),
    });
    await localizer.setLanguage('tr');

    await localizer.setLanguage('de');

    expect(logError).toHaveBeenCalledWith('[i18n] locale chunk failed', failure);
    expect(localizer.currentLanguage()).toBe('tr');
    expect(root.lang).toBe('tr');
    expect(heard).toEqual(['tr']);

    expect(await localizer.ensureLanguage('de')).toBe(true);
    await localizer.setLanguage('de');
    expect(localizer.currentLanguage()).toBe('de');
    expect(loadLayers).toHaveBeenCalledTimes(2);
  });

  it('treats a translations module that cannot build its tables as a failed load', async () => {
    const { localizer, logError } = setup({
      loadLayers: () =>
        Promise.resolve({
          layered: () => {
            throw new TypeError('broken table');
          },
        }),
    });
    expect(await localizer.ensureLanguage('fr')).toBe(false);
    expect(logError).toHaveBeenCalledWith('[i18n] locale chunk failed', expect.any(TypeError));
  });

  it('lets the latest request win over a switch still waiting for translations', async () => {
    const arrival = deferred<LayerModule>();
    const { localizer, heard } = setup({ loadLayers: () => arrival.promise });

    const waiting = localizer.setLanguage('ja');
    await localizer.setLanguage('tr');
    arrival.resolve(fakeLayers);
    await waiting;

    expect(localizer.currentLanguage()).toBe('tr');
    expect(heard).toEqual(['tr']);
  });

  it('ignores tags it does not support', async () => {
    const { localizer, loadLayers, heard } = setup();
    await localizer.setLanguage('xx' as 'en');
    expect(await localizer.ensureLanguage('xx')).toBe(false);
    expect(localizer.currentLanguage()).toBe('en');
    expect(heard).toEqual([]);
    expect(loadLayers).not.toHaveBeenCalled();
  });
});

describe('subscribers', () => {
  it('are told in subscription order until they unsubscribe', async () => {
    const { localizer } = setup();
    const calls: string[] = [];
    const stopFirst = localizer.onLanguageChange((tag) => calls.push(`first:${tag}`));
    localizer.onLanguageChange((tag) => {
      calls.push(`second:${tag}`);
      stopFirst.dispose();
    });
    localizer.onLanguageChange((tag) => calls.push(`third:${tag}`));

    await localizer.setLanguage('tr');
    await localizer.setLanguage('en');

    expect(calls).toEqual(['first:tr', 'second:tr', 'third:tr', 'second:en', 'third:en']);
  });

  it('can subscribe the same function twice and remove one subscription', async () => {
    const { localizer } = setup();
    const listener = vi.fn();
    const stop = localizer.onLanguageChange(listener);
    localizer.onLanguageChange(listener);
    stop.dispose();
    await localizer.setLanguage('tr');
    expect(listener).toHaveBeenCalledTimes(1);
  });
});

describe('initLanguage', () => {
  it.each<{ name: string; stored: Record<string, string>; preferences: string[]; expected: string }>([
    { name: 'a stored choice wins', stored: { 'fyx.locale': 'fr' }, preferences: ['de'], expected: 'fr' },
    { name: 'an unsupported stored value is ignored', stored: { 'fyx.locale': 'xx' }, preferences: ['de'], expected: 'de' },
    { name: 'browser preferences decide without a choice', stored: {}, preferences: ['pt-PT', 'en'], expected: 'pt-BR' },
  ])('$name', async ({ stored, preferences, expected }) => {
    const { localizer } = setup({ storage: createSafeStorage(() => memoryBacking(stored)) });
    expect(await localizer.initLanguage(4000, preferences)).toBe(expected);
    expect(localizer.currentLanguage()).toBe(expected);
  });

  it('reads the browser languages when no preferences are given', async () => {
    const { localizer } = setup({ browserLanguages: () => ['es_MX'] });
    expect(await localizer.initLanguage()).toBe('es');
  });

  it('treats unreadable storage as no choice', async () => {
    const { localizer } = setup({ storage: createSafeStorage(() => brokenStorage) });
    expect(localizer.storedLanguage()).toBeNull();
    expect(() => localizer.storeLanguage('de')).not.toThrow();
    // The next start reads nothing either.
    const next = setup({ storage: createSafeStorage(() => brokenStorage) }).localizer;
    expect(await next.initLanguage(4000, ['tr'])).toBe('tr');
  });

  it('does not load the translations for English or Turkish', async () => {
    const { localizer, loadLayers } = setup();
    await localizer.initLanguage(4000, ['tr-TR']);
    await localizer.initLanguage(4000, ['en-GB']);
    expect(loadLayers).not.toHaveBeenCalled();
  });

  it('continues in the current language after the wait and switches when translations arrive', async () => {
    vi.useFakeTimers();
    const arrival = deferred<LayerModule>();
    const { localizer, heard } = setup({ loadLayers: () => arrival.promise });

    const started = localizer.initLanguage(4000, ['ja-JP']);
    await vi.advanceTimersByTimeAsync(4000);
    expect(await started).toBe('ja');
    expect(localizer.currentLanguage()).toBe('en');
    expect(heard).toEqual([]);

    arrival.resolve(fakeLayers);
    await vi.waitFor(() => expect(localizer.currentLanguage()).toBe('ja'));
    expect(heard).toEqual(['ja']);
  });
});

describe('storeLanguage', () => {
  it('keeps the choice under fyx.locale for the next start', async () => {
    const storage = memoryBacking();
    const { localizer } = setup({ storage: createSafeStorage(() => storage) });
    localizer.storeLanguage('ko');
    expect(storage.items.get('fyx.locale')).toBe('ko');
    expect(localizer.storedLanguage()).toBe('ko');
  });
});

describe('lookups', () => {
  it('interpolates the current text and keeps unnamed placeholders', async () => {
    const { localizer } = setup();
    expect(localizer.t('petek.focused')).toBe('Selected: {name}');
    expect(localizer.t('petek.focused', { title: 'Chess' })).toBe('Selected: {name}');
    expect(localizer.t('petek.focused', { name: 'Chess' })).toBe('Selected: Chess');
    await localizer.setLanguage('tr');
    expect(localizer.t('petek.focused', { name: 'Satranç' })).toBe('Seçili: Satranç');
  });

  it('falls back to English for a key the current table lacks', async () => {
    const { localizer } = setup({
      loadLayers: () => Promise.resolve({ layered: () => ({ 'nav.label': 'Hauptmenü' }) }),
    });
    await localizer.setLanguage('de');
    expect(localizer.t('nav.label')).toBe('Hauptmenü');
    expect(localizer.t('common.close')).toBe('Close');
    expect(localizer.tn('petek.plays', 2)).toBe('Played 2 times');
  });

  it.each<{ base: string; n: number; params?: TextParams; expected: string }>([
    { base: 'petek.plays', n: 1, params: undefined, expected: 'Played 1 time' },
    { base: 'petek.plays', n: 3, params: undefined, expected: 'Played 3 times' },
    { base: 'petek.plays', n: 0, params: undefined, expected: 'Played 0 times' },
    { base: 'edit.playedTimes', n: 1, params: { n: '1,000' }, expected: 'Played 1,000 time' },
    { base: 'no.family', n: 2, params: undefined, expected: 'no.family' },
  ])('tn($base, $n) in English is "$expected"', ({ base, n, params, expected }) => {
    const { localizer } = setup();
    expect(localizer.tn(base, n, params)).toBe(expected);
  });

  it.each([
    { mission: { id: 'play_10m', title: 'server title' }, en: 'Play for 10 minutes', tr: '10 dakika oyna' },
    { mission: { id: 'weekend_race', title: 'Weekend race' }, en: 'Weekend race', tr: 'Weekend race' },
    { mission: { id: 'constructor', title: 'Own title' }, en: 'Own title', tr: 'Own title' },
  ])('missionTitle of $mission.id', async ({ mission, en: english, tr: turkish }) => {
    const { localizer } = setup();
    expect(localizer.missionTitle(mission)).toBe(english);
    await localizer.setLanguage('tr');
    expect(localizer.missionTitle(mission)).toBe(turkish);
  });
});
