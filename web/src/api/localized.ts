/**
 * The text of a localized map for `locale`: the full tag, then its language
 * part, then "en", then the first entry, else "".
 */
export function pickLocalized(text: Readonly<Record<string, string>> | null | undefined, locale: string): string {
  if (!text) return '';
  const language = locale.split('-')[0] ?? locale;
  for (const key of [locale, language, 'en']) {
    const value = Object.hasOwn(text, key) ? text[key] : undefined;
    if (typeof value === 'string') return value;
  }
  return Object.values(text)[0] ?? '';
}
