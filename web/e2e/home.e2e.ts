// The built client in Chromium on the simulated backend: boot, routes, invites, connectivity,
// a failed boot, and the home view's looks (screenshots land in test-results/home).
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Browser, BrowserContext, Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { built, contextsClosedAfterEachTest, launchChromium, serve, type Served } from './builds';
import { startupRewardsTaken } from './startup';
import { refuseWebGL } from './webgl.mjs';
import { byTestId } from './screens';

const root = join(import.meta.dirname, '..');
const shots = join(root, 'test-results/home');

let server: Served;
let browser: Browser;
let url: string;
const contexts = contextsClosedAfterEachTest();

beforeAll(async () => {
  mkdirSync(shots, { recursive: true });
  server = await serve(await built('client'));
  url = server.url;
  browser = await launchChromium();
});

afterAll(async () => {
  await browser?.close();
  await server?.close();
});

interface PageOptions {
  width?: number;
  height?: number;
  locale?: string;
  theme?: 'light' | 'dark';
  reducedMotion?: 'reduce' | 'no-preference';
}

async function newPage({ width = 1280, height = 800, locale = 'en-US', theme, reducedMotion = 'no-preference' }: PageOptions = {}): Promise<{
  page: Page;
  context: BrowserContext;
  logs: string[];
}> {
  const context = await browser.newContext({ viewport: { width, height }, locale, reducedMotion });
  contexts.push(context);
  // Nothing leaves the machine: only the local server answers.
  await context.route(/^(?!http:\/\/127\.0\.0\.1:)/, (route) => route.abort());
  if (theme) await context.addInitScript((value) => localStorage.setItem('fyx.theme', value), theme);
  // These checks are about the shell around the honeycomb, so they pin the flat grid: Chromium
  // offers software WebGL even with --disable-gpu, and the 3D view has checks of its own.
  await context.addInitScript(refuseWebGL);
  await context.addInitScript(startupRewardsTaken);
  const page = await context.newPage();
  const logs: string[] = [];
  page.on('console', (message) => logs.push(message.text()));
  return { page, context, logs };
}

/** Waits until the splash has handed over to an interactive home view. */
async function openHome(page: Page, path = '/?mock'): Promise<void> {
  await page.goto(url + path);
  await page.waitForFunction(
    () => document.getElementById('app')?.getAttribute('data-view') === 'home' && !document.querySelector('.splash') && !document.getElementById('boot'),
    undefined,
    { timeout: 15_000 },
  );
}

const twoFrames = (page: Page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));

describe('boot', () => {
  it.each([
    ['en-US', 'en', '12,450'],
    ['tr-TR', 'tr', '12.450'],
    ['de-DE', 'de', '12.450'],
  ])('in %s boots to the home view with the default wallet, the version and lang %s', async (locale, lang, coins) => {
    const { page, logs } = await newPage({ locale });
    await openHome(page);
    expect(await byTestId(page, 'coins').textContent()).toBe(coins);
    expect(await byTestId(page, 'gems').textContent()).toContain('320');
    expect(await page.locator('html').getAttribute('data-version')).toBe('2.0.0+10');
    expect(await page.locator('html').getAttribute('lang')).toBe(lang);
    expect(await page.locator('html').getAttribute('dir')).toBe('ltr');
    // The flat honeycomb stands in for the 3D view, with the first cell focused.
    expect(await page.locator('.petek-fallback button').count()).toBe(25);
    expect(await page.locator('.petek-fallback button[data-slot="0"]').getAttribute('class')).toBe('on');
    expect(await byTestId(page, 'skip').evaluate((el) => el === el.parentElement?.firstElementChild)).toBe(true);
    expect(logs.filter((text) => text.startsWith('[shell]'))).toEqual([]);
  });

  it('hands the page splash over to the shell splash with the logo in the same place', async () => {
    const { page, context } = await newPage({ width: 480, height: 640, reducedMotion: 'reduce' });
    // Where the logo stands on the page splash, and where it stands once the shell's splash has it.
    await context.addInitScript(() => {
      const where = (img: Element | null | undefined) => {
        const box = img?.getBoundingClientRect();
        return box ? [box.x, box.y, box.width, box.height].map(Math.round) : null;
      };
      const seen: Record<string, unknown> = {};
      Reflect.set(window, 'logoPlaces', seen);
      document.addEventListener('DOMContentLoaded', () => (seen.page = where(document.querySelector('#boot img'))));
      new MutationObserver((_, observer) => {
        const logo = document.querySelector('.splash .splash-logo img');
        if (!logo) return;
        observer.disconnect();
        requestAnimationFrame(() => (seen.shell = where(logo)));
      }).observe(document, { childList: true, subtree: true });
    });
    await openHome(page);
    const places = (await page.evaluate(() => Reflect.get(window, 'logoPlaces'))) as { page: number[]; shell: number[] };
    expect(places.page).not.toBeNull();
    expect(places.shell).toEqual(places.page);
  });

  it('shows a message with a reload button when the boot fails, instead of an endless splash', async () => {
    const { page, context, logs } = await newPage();
    // A page without animation frames cannot finish the boot.
    await context.addInitScript(() => {
      window.requestAnimationFrame = () => {
        throw new Error('no frames');
      };
    });
    await page.goto(`${url}/?mock`);
    await page.locator('#app[data-boot="failed"]').waitFor({ state: 'attached' });
    await byTestId(page, 'boot-failed').waitFor();
    expect(await byTestId(page, 'boot-failed').textContent()).toContain('Something went wrong. Try again.');
    expect(await byTestId(page, 'boot-reload').isVisible()).toBe(true);
    expect(logs.some((text) => text.startsWith('[shell] boot failed'))).toBe(true);
  });
});

describe('routes', () => {
  it('mounts a tab placeholder and moves the navigation highlight with the route', async () => {
    const { page } = await newPage();
    await openHome(page);
    const lit = () => page.locator('.nav3 .on').evaluateAll((links) => links.map((link) => link.getAttribute('data-testid')));
    await byTestId(page, 'nav-discover').click();
    await byTestId(page, 'tab-discover').waitFor();
    expect(await page.locator('#app').getAttribute('data-view')).toBe('tab');
    expect(await lit()).toEqual(['nav-discover']);
    await page.evaluate(() => (location.hash = '#/messages'));
    await byTestId(page, 'tab-messages').waitFor();
    expect(await lit()).toEqual(['nav-hero']);
    await page.evaluate(() => (location.hash = '#/settings'));
    await byTestId(page, 'tab-settings').waitFor();
    expect(await page.locator('.nav3').isVisible()).toBe(false);
    await byTestId(page, 'tab-settings').locator('[data-testid="back"]').click();
    await page.locator('#app[data-view="home"]').waitFor({ state: 'attached' });
    expect(await lit()).toEqual([]);
    expect(await byTestId(page, 'screens').evaluate((el) => el.childElementCount)).toBe(0);
  });

  it('opens the game layer for a play route and comes back to the honeycomb', async () => {
    const { page } = await newPage();
    await openHome(page);
    await byTestId(page, 'nav-play').click();
    await byTestId(page, 'game-home').waitFor();
    expect(await page.locator('#app').getAttribute('data-view')).toBe('game');
    await byTestId(page, 'game-home').click();
    await page.locator('#app[data-view="home"]').waitFor({ state: 'attached' });
    expect(await byTestId(page, 'game').getAttribute('data-state')).toBe('idle');
    expect(await byTestId(page, 'game').locator('.game-overlay, iframe').count()).toBe(0);
  });

  it('leaves the screen layer empty when a slow screen chunk arrives after the player went home', async () => {
    const { page } = await newPage();
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    await page.route(/\/assets\/fixture-screen-[^/]*\.js$/, async (route) => {
      await held;
      await route.continue();
    });
    await openHome(page, '/e2e/pages/home-slow.html?mock');
    await page.evaluate(() => (location.hash = '#/store'));
    await byTestId(page, 'skeleton').waitFor();
    await page.evaluate(() => (location.hash = '#/'));
    await page.locator('#app[data-view="home"]').waitFor({ state: 'attached' });
    const arrived = page.waitForResponse(/fixture-screen/);
    release();
    await arrived;
    await page.waitForFunction(() => performance.getEntriesByType('resource').some((entry) => entry.name.includes('fixture-screen')));
    await twoFrames(page);
    expect(await byTestId(page, 'screens').evaluate((el) => el.childElementCount)).toBe(0);
    expect(await byTestId(page, 'store-loaded').count()).toBe(0);
    // The module itself was fine: the next visit shows the screen.
    await page.evaluate(() => (location.hash = '#/store'));
    await byTestId(page, 'store-loaded').waitFor();
  });
});

// The debug hook (`?shellcheck`) lets a test put its own operations in front of the simulated backend.
interface DebugApi {
  get(): Record<string, unknown>;
  set(api: Record<string, unknown>): void;
  original(): Record<string, (...args: unknown[]) => Promise<unknown>>;
}
declare global {
  interface Window {
    __fyxShell: { api: DebugApi };
    redeemed: string[];
  }
}

describe('invites', () => {
  it('redeems and toasts an invite link handed over while the client runs', async () => {
    const { page } = await newPage();
    await openHome(page, '/?shellcheck');
    await page.evaluate(() => {
      const { api } = window.__fyxShell;
      window.redeemed = [];
      api.set({ ...api.get(), redeemInvite: async (code: string) => void window.redeemed.push(code) });
      location.hash = '#/invite/ab12cd';
    });
    const toast = page.locator('.toasts .qx-ach');
    await toast.waitFor();
    expect(await toast.textContent()).toBe('Invite accepted: your friend gets a free make after your first game');
    expect(await page.evaluate(() => [location.hash, window.redeemed, localStorage.getItem('fyx.invite')])).toEqual(['#/', ['AB12CD'], null]);
  });
});

describe('connectivity', () => {
  it('shows the offline overlay and reloads a honeycomb that failed once the connection is back', async () => {
    const { page, context } = await newPage();
    await openHome(page, '/?shellcheck&mockFail=petek');
    const titles = () => page.locator('.petek-fallback button span:not(.sr-only)').allTextContents();
    expect(new Set(await titles())).toEqual(new Set(['?']));
    await context.setOffline(true);
    await byTestId(page, 'offline').waitFor();
    // The service answers again, but only once the connection is back.
    await page.evaluate(() => {
      const { api } = window.__fyxShell;
      const original = api.original();
      api.set({ ...api.get(), petek: () => original.putPetek!({}) });
    });
    await context.setOffline(false);
    await byTestId(page, 'offline').waitFor({ state: 'hidden' });
    await page.waitForFunction(() => [...document.querySelectorAll('.petek-fallback button span:not(.sr-only)')].some((span) => span.textContent !== '?'));
    expect((await titles()).filter((title) => title !== '?').length).toBeGreaterThan(0);
  });
});

describe('looks', () => {
  it.each([
    ['dark', 1280, 800, 'en-US'],
    ['dark', 480, 640, 'en-US'],
    ['light', 1280, 800, 'en-US'],
    ['light', 480, 640, 'en-US'],
    ['dark', 480, 640, 'de-DE'],
    ['dark', 480, 640, 'ru-RU'],
    ['dark', 480, 640, 'ja-JP'],
  ] as const)('the home view in the %s theme at %i × %i in %s', async (theme, width, height, locale) => {
    const { page } = await newPage({ width, height, theme, locale });
    await openHome(page);
    expect(await page.locator('html').getAttribute('data-theme')).toBe(theme);
    const lang = locale.slice(0, 2);
    await page.waitForFunction((tag) => document.documentElement.lang === tag, lang);
    await page.evaluate(() => document.fonts.ready);
    await page.locator('#app img').evaluateAll((images) => Promise.all(images.map((img) => (img as HTMLImageElement).decode().catch(() => undefined))));
    // Every control of the home view sits inside the window.
    for (const id of ['gems', 'coins', 'make', 'publish', 'quest-daily', 'nav-discover', 'nav-play', 'nav-hero']) {
      const box = await byTestId(page, id).boundingBox();
      expect(box, id).not.toBeNull();
      expect(box!.x >= 0 && box!.y >= 0 && box!.x + box!.width <= width && box!.y + box!.height <= height, id).toBe(true);
    }
    // Narrow windows hide the top bar's labels; the links keep their names.
    for (const id of ['make', 'publish']) expect(await byTestId(page, id).getAttribute('aria-label'), id).toBeTruthy();
    const suffix = lang === 'en' ? '' : `-${lang}`;
    await page.screenshot({ path: join(shots, `home-${theme}-${width}x${height}${suffix}.png`) });
  });
});
