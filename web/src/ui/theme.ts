// Light and dark theme: the stored preference, the system scheme and the page's marks.
import { Emitter } from '../base/emitter';
import { listen } from '../base/dom';
import { type Disposable } from '../base/lifecycle';
import { safeStorage } from '../base/storage';

export type ThemePreference = 'light' | 'dark' | 'system';
export type ResolvedTheme = 'light' | 'dark';
export type ThemeListener = (theme: ResolvedTheme) => void;

const storageKey = 'fyx.theme';
// The `--bg` token of each theme, for the colour meta while the main stylesheet is not in force yet.
const fallbackBackground: Record<ResolvedTheme, string> = { dark: '#0c111d', light: '#eef1f7' };

let preference: ThemePreference | undefined;
let applied: ResolvedTheme | undefined;
const changes = new Emitter<ResolvedTheme>();
let following: Disposable | null = null;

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
  changes.fire(theme);
  return true;
}

/** Applies the theme and follows the system scheme until `stopTheme`. */
export function initTheme(): void {
  apply();
  if (following) return;
  const query = darkQuery();
  if (!query) return;
  following = listen(query, 'change', () => {
    if (themePreference() === 'system') apply();
  });
}

/** Stops following the system scheme (the page's marks stay as they are). */
export function stopTheme(): void {
  following?.dispose();
  following = null;
}

/** Stores and applies the choice; every subscriber hears the resolved theme, changed or not. */
export function setThemePreference(next: ThemePreference): void {
  preference = next;
  safeStorage.set(storageKey, next);
  if (!apply()) changes.fire(applied ?? resolvedTheme());
}

export function onThemeChange(listener: ThemeListener): Disposable {
  return changes.event(listener);
}
