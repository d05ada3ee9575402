import { safeStorage } from '../base/storage';
import { createLocalizer } from './localizer';

export { languageNames, matchLanguage, rtlLanguages, supportedLanguages, textDirection } from './languages';
export type { LanguageTag } from './languages';
export type { LanguageListener, MissionLike } from './localizer';
export type { TextParams } from './text';
export type { TextKey } from './en';

function browserLanguages(): readonly string[] {
  const nav = globalThis.navigator;
  if (!nav) return [];
  if (nav.languages?.length) return nav.languages;
  return nav.language ? [nav.language] : [];
}

const localizer = createLocalizer({
  loadLayers: () => import('./layers'),
  storage: safeStorage,
  root: () => globalThis.document?.documentElement,
  browserLanguages,
  logError: (message, error) => console.error(message, error),
});

export const {
  initLanguage,
  ensureLanguage,
  setLanguage,
  currentLanguage,
  onLanguageChange,
  t,
  tn,
  missionTitle,
  storedLanguage,
  storeLanguage,
} = localizer;
