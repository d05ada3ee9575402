// Number and date texts in the current language.
import { currentLanguage } from '../i18n';

/** Locale-aware grouping: 12450 is "12,450" in English and "12.450" in Turkish. */
export function formatNumber(n: number): string {
  return new Intl.NumberFormat(currentLanguage()).format(n);
}

/** Compact notation with at most one fraction digit ("1.2K"); the plain number when the locale fails. */
export function compactNumber(n: number, locale: string): string {
  try {
    return new Intl.NumberFormat(locale, { notation: 'compact', maximumFractionDigits: 1 }).format(n);
  } catch {
    return String(n);
  }
}

/** "YYYY-MM-DD" of the date's local calendar day. */
export function localDateString(date: Date): string {
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${String(date.getFullYear()).padStart(4, '0')}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}
