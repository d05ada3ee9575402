// Light and dark theme: the stored preference, the system scheme and the page's marks.
import { safeStorage } from '../base/storage';

export type ThemePreference = 'light' | 'dark' | 'system';
export type ResolvedTheme = 'light' | 'dark';
export type ThemeListener = (theme: ResolvedTheme) => void;

const storageKey = 'fyx.theme';
// The `--bg` token of each theme, for the colour meta while the main stylesheet is not in force yet.
const fallbackBackground: Record<ResolvedTheme, string> = { dark: '#0c111d', light: '#eef1f7' };

let preference: ThemePreference | undefined;
let applied: ResolvedTheme | undefined;
let listeners: { listener: ThemeListener }[] = [];
let following = false;

function isPreference(value: unknown): value is ThemePreference {
  return value === 'light' || value === 'dark' || value === 'system';
}

function darkQuery(): MediaQueryList | undefined {
  try {
    return globalThis.matchMedia?.('(prefers-color-scheme: dark)');
  } catch {
    return undefined;
  }
}

export function themePreference(): ThemePreference {
  if (preference === undefined) {
    const stored = safeStorage.get(storageKey);
    preference = isPreference(stored) ? stored : 'dark';
  }
  return preference;
}

export function resolvedTheme(): ResolvedTheme {
  const chosen = themePreference();
  if (chosen !== 'system') return chosen;
  // A scheme that cannot be evaluated counts as dark, the client's home look.
  return darkQuery()?.matches === false ? 'light' : 'dark';
}

function notify(theme: ResolvedTheme): void {
  for (const entry of [...listeners]) entry.listener(theme);
}

/** Writes the theme's marks on the page; returns whether the resolved theme changed. */
function apply(): boolean {
  const theme = resolvedTheme();
  const root = document.documentElement;
  root.classList.toggle('light', theme === 'light');
  root.setAttribute('data-theme', theme);
  const meta = document.querySelector('meta[name="theme-color"]');
  if (meta) {
    const token = getComputedStyle(root).getPropertyValue('--bg').trim();
    meta.setAttribute('content', token || fallbackBackground[theme]);
  }
  if (theme === applied) return false;
  applied = theme;
  notify(theme);
  return true;
}

export function initTheme(): void {
  apply();
  if (following) return;
  following = true;
  darkQuery()?.addEventListener('change', () => {
    if (themePreference() === 'system') apply();
  });
}

/** Stores and applies the choice; every subscriber hears the resolved theme, changed or not. */
export function setThemePreference(next: ThemePreference): void {
  preference = next;
  safeStorage.set(storageKey, next);
  if (!apply()) notify(applied ?? resolvedTheme());
}

export function onThemeChange(listener: ThemeListener): () => void {
  const entry = { listener };
  listeners.push(entry);
  return () => {
    listeners = listeners.filter((other) => other !== entry);
  };
}
