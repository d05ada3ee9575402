export const supportedLanguages = ['en', 'tr', 'de', 'fr', 'es', 'pt-BR', 'ru', 'ja', 'ko', 'zh-Hans'] as const;

export type LanguageTag = (typeof supportedLanguages)[number];

/** The languages built from the translations module, in the column order of its tables. */
export const layeredLanguages = ['de', 'fr', 'es', 'pt-BR', 'ru', 'ja', 'ko', 'zh-Hans'] as const;

export type LayeredLanguage = (typeof layeredLanguages)[number];

export const languageNames: Readonly<Record<LanguageTag, string>> = {
  en: 'English',
  tr: 'Türkçe',
  de: 'Deutsch',
  fr: 'Français',
  es: 'Español',
  'pt-BR': 'Português (Brasil)',
  ru: 'Русский',
  ja: '日本語',
  ko: '한국어',
  'zh-Hans': '简体中文',
};

export const rtlLanguages: readonly string[] = ['ar', 'he', 'fa', 'ur'];

export function isSupportedLanguage(value: unknown): value is LanguageTag {
  return typeof value === 'string' && (supportedLanguages as readonly string[]).includes(value);
}

function baseLanguage(tag: string): string {
  return tag.split('-', 1)[0]!.toLowerCase();
}

export function textDirection(tag: string): 'rtl' | 'ltr' {
  return rtlLanguages.includes(baseLanguage(tag)) ? 'rtl' : 'ltr';
}

/**
 * Picks the first available language for the given preferences, in order. A preference matches
 * exactly (ignoring case), or by its base language; Chinese and Portuguese go to the one script
 * or region we ship, so "zh-TW" and "pt-PT" are served instead of falling to a later preference.
 */
export function matchLanguage(preferences: readonly string[]): LanguageTag;
export function matchLanguage<T extends string>(preferences: readonly string[], available: readonly T[]): T | 'en';
export function matchLanguage(
  preferences: readonly string[],
  available: readonly string[] = supportedLanguages,
): string {
  for (const preference of preferences) {
    const wanted = preference.replace('_', '-');
    const exact = available.find((tag) => tag.toLowerCase() === wanted.toLowerCase());
    if (exact !== undefined) return exact;
    const base = baseLanguage(wanted);
    if (base === '') continue;
    if (base === 'zh' && available.includes('zh-Hans')) return 'zh-Hans';
    if (base === 'pt' && available.includes('pt-BR')) return 'pt-BR';
    const sameBase = available.find((tag) => baseLanguage(tag) === base);
    if (sameBase !== undefined) return sameBase;
  }
  return 'en';
}
