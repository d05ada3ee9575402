// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

// A system colour scheme the test can switch.
function fakeScheme(dark: boolean) {
  const listeners = new Set<() => void>();
  const query = {
    get matches() {
      return dark;
    },
    addEventListener: (_: string, listener: () => void) => listeners.add(listener),
    removeEventListener: (_: string, listener: () => void) => listeners.delete(listener),
  };
  vi.stubGlobal('matchMedia', () => query);
  return {
    set(next: boolean) {
      dark = next;
      for (const listener of listeners) listener();
    },
  };
}

async function freshTheme(stored?: string) {
  localStorage.clear();
  if (stored !== undefined) localStorage.setItem('fyx.theme', stored);
  vi.resetModules();
  return import('../../src/ui/theme');
}

beforeEach(() => {
  document.head.innerHTML = '<meta name="theme-color" content="#070a12">';
  document.documentElement.className = '';
});
afterEach(() => vi.unstubAllGlobals());

describe('theme preference', () => {
  it.each([
    [undefined, 'dark'],
    ['blue', 'dark'],
    ['light', 'light'],
    ['system', 'system'],
  ])('stored %s reads as %s', async (stored, expected) => {
    fakeScheme(true);
    const theme = await freshTheme(stored);
    expect(theme.themePreference()).toBe(expected);
  });

  it('reads as dark when storage throws', async () => {
    fakeScheme(false);
    const theme = await freshTheme();
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    expect(theme.resolvedTheme()).toBe('dark');
    vi.restoreAllMocks();
  });
});

describe('applying the theme', () => {
  it('marks the page and sets the colour meta from the token fallback before the stylesheet', async () => {
    fakeScheme(false);
    const theme = await freshTheme('system');
    theme.initTheme();
    const root = document.documentElement;
    expect(root.classList.contains('light')).toBe(true);
    expect(root.dataset.theme).toBe('light');
    expect(document.querySelector('meta[name="theme-color"]')?.getAttribute('content')).toBe('#eef1f7');
    theme.setThemePreference('dark');
    expect(root.classList.contains('light')).toBe(false);
    expect(root.dataset.theme).toBe('dark');
    expect(document.querySelector('meta[name="theme-color"]')?.getAttribute('content')).toBe('#0c111d');
    expect(localStorage.getItem('fyx.theme')).toBe('dark');
  });

  it('follows the system scheme only while the preference is "system", notifying once per change', async () => {
    const scheme = fakeScheme(false);
    const theme = await freshTheme('system');
    theme.initTheme();
    const heard: string[] = [];
    theme.onThemeChange((resolved) => heard.push(resolved));
    scheme.set(true);
    expect(heard).toEqual(['dark']);
    scheme.set(true);
    expect(heard).toEqual(['dark']);
    theme.setThemePreference('light');
    expect(heard).toEqual(['dark', 'light']);
    scheme.set(false);
    scheme.set(true);
    expect(heard).toEqual(['dark', 'light']);
    expect(document.documentElement.dataset.theme).toBe('light');
  });

  it('stops following the system scheme once stopped', async () => {
    const scheme = fakeScheme(false);
    const theme = await freshTheme('system');
    theme.initTheme();
    theme.stopTheme();
    scheme.set(true);
    expect(document.documentElement.dataset.theme).toBe('light');
  });

  it('tells every subscriber on a preference change even when the look stays the same', async () => {
    fakeScheme(true);
    const theme = await freshTheme('dark');
    theme.initTheme();
    const first = vi.fn();
    const second = vi.fn();
    theme.onThemeChange(first);
    const unsubscribe = theme.onThemeChange(second);
    theme.setThemePreference('system');
    expect(first).toHaveBeenCalledOnce();
    expect(first).toHaveBeenCalledWith('dark');
    unsubscribe.dispose();
    theme.setThemePreference('light');
    expect(first).toHaveBeenCalledTimes(2);
    expect(second).toHaveBeenCalledOnce();
  });

  it('keeps working when the scheme cannot be evaluated', async () => {
    vi.stubGlobal('matchMedia', () => {
      throw new Error('unsupported');
    });
    const theme = await freshTheme('system');
    expect(() => theme.initTheme()).not.toThrow();
    expect(theme.resolvedTheme()).toBe('dark');
  });
});
