import { raceTimeout } from '../base/clock';
import { Emitter } from '../base/emitter';
import type { Disposable } from '../base/lifecycle';
import type { KeyStore } from '../base/storage';
import { en } from './en';
import {
  isSupportedLanguage,
  layeredLanguages,
  matchLanguage,
  textDirection,
  type LanguageTag,
  type LayeredLanguage,
} from './languages';
import { tr } from './tr';
import { interpolate, lookup, pluralRulesFor, pluralText, type StringTable, type TextParams } from './text';

export interface LayerModule {
  layered(tag: LayeredLanguage): StringTable;
}

export interface LocalizerOptions {
  /** Loads the translations module (its own chunk in the build). */
  loadLayers: () => Promise<LayerModule>;
  storage: KeyStore;
  /** The element that carries `lang` and `dir`; absent outside a page. */
  root: () => HTMLElement | undefined;
  browserLanguages: () => readonly string[];
  logError: (message: string, error: unknown) => void;
}

export type LanguageListener = (tag: LanguageTag) => void;

export interface MissionLike {
  id: string;
  title: string;
}

const storageKey = 'fyx.locale';

export function createLocalizer(options: LocalizerOptions) {
  const tables = new Map<LanguageTag, StringTable>([
    ['en', en],
    ['tr', tr],
  ]);
  let current: LanguageTag = 'en';
  let rules = pluralRulesFor('en');
  const changes = new Emitter<LanguageTag>();
  let loading: Promise<boolean> | undefined;
  // Each switch request takes a number; a switch waiting for the translations only completes
  // when no newer request was made meanwhile, so the player's last choice wins.
  let latestSwitch = 0;

  async function loadLayeredTables(): Promise<boolean> {
    try {
      const layers = await options.loadLayers();
      for (const tag of layeredLanguages) {
        if (!tables.has(tag)) tables.set(tag, layers.layered(tag));
      }
      return true;
    } catch (error) {
      options.logError('[i18n] locale chunk failed', error);
      return false;
    }
  }

  async function ensureLanguage(tag: string): Promise<boolean> {
    if (!isSupportedLanguage(tag)) return false;
    if (tables.has(tag)) return true;
    // Concurrent requests share one load; once it settles, a failed load may be tried again.
    loading ??= loadLayeredTables().finally(() => {
      loading = undefined;
    });
    return (await loading) && tables.has(tag);
  }

  function apply(tag: LanguageTag): void {
    current = tag;
    rules = pluralRulesFor(tag);
    const root = options.root();
    if (root) {
      root.lang = tag;
      root.dir = textDirection(tag);
    }
    changes.fire(tag);
  }

  async function setLanguage(tag: LanguageTag): Promise<void> {
    if (!isSupportedLanguage(tag)) return;
    const request = ++latestSwitch;
    if (!tables.has(tag) && !(await ensureLanguage(tag))) return;
    if (request === latestSwitch) apply(tag);
  }

  function storedLanguage(): LanguageTag | null {
    const stored = options.storage.get(storageKey);
    return isSupportedLanguage(stored) ? stored : null;
  }

  function storeLanguage(tag: LanguageTag): void {
    options.storage.set(storageKey, tag);
  }

  async function initLanguage(timeoutMs = 4000, preferences?: readonly string[]): Promise<LanguageTag> {
    const tag = storedLanguage() ?? matchLanguage(preferences ?? options.browserLanguages());
    await raceTimeout(ensureLanguage(tag), timeoutMs, false);
    // When the wait ran out, this switch completes once the translations arrive.
    void setLanguage(tag);
    return tag;
  }

  function onLanguageChange(listener: LanguageListener): Disposable {
    return changes.event(listener);
  }

  function table(): StringTable {
    return tables.get(current) ?? en;
  }

  function t(key: string, params?: TextParams): string {
    return interpolate(lookup(table(), key) ?? lookup(en, key) ?? key, params);
  }

  function tn(base: string, n: number, params?: TextParams): string {
    return interpolate(pluralText(table(), en, rules, base, n), { n, ...params });
  }

  function missionTitle(mission: MissionLike): string {
    const key = `mission.${mission.id}`;
    return lookup(en, key) === undefined ? mission.title : t(key);
  }

  return {
    initLanguage,
    ensureLanguage,
    setLanguage,
    currentLanguage: () => current,
    onLanguageChange,
    t,
    tn,
    missionTitle,
    storedLanguage,
    storeLanguage,
  };
}

export type Localizer = ReturnType<typeof createLocalizer>;
