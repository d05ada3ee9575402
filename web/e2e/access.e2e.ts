// Keyboard and screen-reader use of the client as it ships, in Chromium on the simulated backend
// with the flat honeycomb: axe-core over the home view, every tab route, the game layer's panels
// and the offline overlay in both themes and both window sizes; keyboard walks through the home
// view, a game, a tab screen and the offline overlay; and the contrast of the text that sits on
// pictures, gradients and glows (measured from pixels; the figures land in test-results/access).
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { tabIds } from '../src/router/route';
import { useHarness } from './harness';
import { startupRewardsTaken } from './startup';
import { refuseWebGL } from './webgl.mjs';
import { byTestId, type Theme, themes } from './screens';

const harnessOf = useHarness();
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const results = join(import.meta.dirname, '../test-results/access');

const sizes = [
  [1280, 800],
  [480, 640],
] as const;

/** The parts of the debug global (`?shellcheck`) these checks use. */
interface DebugShell {
  api: { get(): Record<string, unknown>; set(api: Record<string, unknown>): void; original(): Record<string, unknown> };
  petek: { contentAt(slot: number): { kind: string; game?: { slug: string } } };
}
const debugShell = (): DebugShell => Reflect.get(window, '__fyxShell') as DebugShell;

async function openHome(theme: Theme = 'dark', width = 1280, height = 800): Promise<Page> {
  const page = await harnessOf().newPage({
    width,
    height,
    init: [refuseWebGL, startupRewardsTaken, `localStorage.setItem('fyx.theme', ${JSON.stringify(theme)})`],
  });
  await page.goto(`${harnessOf().url}/?mock&shellcheck`);
  await page.waitForFunction(
    () => document.getElementById('app')?.getAttribute('data-view') === 'home' && !document.querySelector('.splash') && !document.getElementById('boot'),
    undefined,
    { timeout: 20_000 },
  );
  await page.waitForFunction(() => '__fyxShell' in window);
  await page.evaluate(() => document.fonts.ready);
  return page;
}

/** The serious and critical axe findings on the page, as "rule: target" lines. */
async function axeFindings(page: Page): Promise<string[]> {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ content: axeSource });
  return page.evaluate(async () => {
    const axe = Reflect.get(window, 'axe') as {
      run(context: Document, options: object): Promise<{ violations: { id: string; impact: string; nodes: { target: string[] }[] }[] }>;
    };
    const { violations } = await axe.run(document, { resultTypes: ['violations'] });
    return violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .flatMap((v) => v.nodes.map((node) => `${v.id}: ${node.target.join(' ')}`));
  });
}

/** What has keyboard focus: its test id, or its tag and slot. */
function focused(page: Page): Promise<string> {
  return page.evaluate(() => {
    const el = document.activeElement as HTMLElement | null;
    if (!el || el === document.body) return 'body';
    if (el.dataset.testid) return el.dataset.testid;
    if (el.dataset.slot) return `cell-${el.dataset.slot}`;
    return `${el.tagName.toLowerCase()}${el.closest('[data-testid]') ? ` in ${(el.closest('[data-testid]') as HTMLElement).dataset.testid}` : ''}`;
  });
}

async function goTo(page: Page, hash: string): Promise<void> {
  await page.evaluate((next) => (location.hash = next), hash);
}

/** Holds every game launch, so the game layer stays on its loading panel. */
async function holdLaunches(page: Page): Promise<void> {
  await page.evaluate(`(${debugShell})().api.set({ ...(${debugShell})().api.get(), gameLaunch: () => new Promise(() => undefined) })`);
}

describe.each(themes)('axe in the %s theme', (theme) => {
  it.each(sizes)('at %i × %i: the home view, every tab route, the game panels and the offline overlay', async (width, height) => {
    const page = await openHome(theme, width, height);
    expect(await page.locator('html').getAttribute('data-theme')).toBe(theme);
    const findings: string[] = [];
    const scan = async (where: string) => findings.push(...(await axeFindings(page)).map((line) => `${where} ${line}`));
    await scan('home');

    for (const id of tabIds) {
      await goTo(page, `#/${id}`);
      await page.waitForFunction(
        (tab) => document.getElementById('app')?.getAttribute('data-route') === tab && !document.querySelector('[data-testid="screens"] [aria-busy="true"]'),
        id,
      );
      await byTestId(page, 'screens').locator(':scope > *').first().waitFor();
      await scan(`#/${id}`);
    }

    await goTo(page, '#/');
    await page.locator('#app[data-view="home"]').waitFor({ state: 'attached' });
    await holdLaunches(page);
    await goTo(page, '#/play/held?from=petek');
    await byTestId(page, 'game-loading').waitFor();
    await scan('game loading');
    await page.evaluate(`(({ api }) => api.set({ ...api.get(), gameLaunch: api.original().gameLaunch }))((${debugShell})())`);
    await goTo(page, '#/play/no-such-game?from=petek');
    await byTestId(page, 'game-home').waitFor();
    await scan('game failed');

    await goTo(page, '#/');
    await page.locator('#app[data-view="home"]').waitFor({ state: 'attached' });
    await page.context().setOffline(true);
    await byTestId(page, 'offline').waitFor();
    await scan('offline');
    await page.context().setOffline(false);

    expect(findings).toEqual([]);
  });
});

describe('keyboard', () => {
  it('opens the third cell in five key presses and finds the gem link and Play a few Tabs on', async () => {
    const page = await openHome();
    const third = await page.locator('.petek-fallback button[data-slot="2"]').evaluate((cell) => cell.textContent);
    const slug = await page.evaluate<string | null>(`(${debugShell})().petek.contentAt(2).game?.slug ?? null`);
    expect(slug, `the third cell holds a game (${third})`).not.toBeNull();

    // The skip link, then the selected cell: the grid is a single stop.
    await page.keyboard.press('Tab');
    expect(await focused(page)).toBe('skip');
    await page.keyboard.press('Tab');
    expect(await focused(page)).toBe('cell-0');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    expect(await focused(page)).toBe('cell-2');
    await page.keyboard.press('Enter');
    await page.waitForFunction((want) => location.hash === `#/play/${want}?from=petek`, slug);

    // Leaving the game by keyboard lands on the cell it was opened from.
    await byTestId(page, 'game-home').waitFor();
    expect(await page.evaluate(() => document.querySelector('[data-testid="game"]')!.contains(document.activeElement))).toBe(true);
    await page.keyboard.press('Escape');
    await page.locator('#app[data-view="home"]').waitFor({ state: 'attached' });
    await page.waitForFunction(() => (document.activeElement as HTMLElement | null)?.dataset.slot === '2');

    // From the cell, the top bar comes next, and the navigation soon after.
    const stops: string[] = [];
    for (let i = 0; i < 10 && !stops.includes('nav-play'); i++) {
      await page.keyboard.press('Tab');
      stops.push(await focused(page));
    }
    expect(stops.indexOf('gems')).toBe(0);
    expect(stops).toContain('nav-play');
    expect(stops.some((stop) => stop.startsWith('cell-'))).toBe(false);
  });

  it('the skip link lands on the selected cell, whose focus ring shows whole and apart from the selection', async () => {
    const page = await openHome();
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    expect(await focused(page)).toBe('cell-0');
    const ring = await page.locator('.petek-fallback button[data-slot="0"]').evaluate((cell) => {
      const style = getComputedStyle(cell);
      const box = cell.getBoundingClientRect();
      const list = cell.closest('.petek-fallback')!.getBoundingClientRect();
      const reach = parseFloat(style.outlineWidth) + parseFloat(style.outlineOffset);
      return {
        inside: box.left - reach >= list.left && box.top - reach >= list.top,
        outline: style.outlineColor,
        selection: style.borderColor,
        current: cell.getAttribute('aria-current'),
      };
    });
    expect(ring.inside).toBe(true);
    expect(ring.outline).not.toBe(ring.selection);
    expect(ring.current).toBe('true');
  });

  it('a game opened from the cell takes focus, and its back button returns it to the cell', async () => {
    const page = await openHome();
    await holdLaunches(page);
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('Enter');
    await byTestId(page, 'game-loading').waitFor();
    expect(await focused(page)).toBe('game');
    // The loading panel may take a stop of its own (a scroll box), then comes the back button.
    for (let i = 0; i < 3 && (await focused(page)) !== 'back'; i++) await page.keyboard.press('Tab');
    expect(await focused(page)).toBe('back');
    await page.keyboard.press('Enter');
    await page.locator('#app[data-view="home"]').waitFor({ state: 'attached' });
    await page.waitForFunction(() => (document.activeElement as HTMLElement | null)?.dataset.slot === '1');
  });

  it('a tab screen takes focus at its heading, and going back returns it to the selected cell', async () => {
    const page = await openHome();
    await byTestId(page, 'nav-discover').focus();
    await page.keyboard.press('Enter');
    await byTestId(page, 'tab-discover').waitFor();
    const atHeading = () => page.waitForFunction(() => document.activeElement?.matches('[data-testid="screens"] :is(h1, h2)'));
    await atHeading();
    const atCell = () => page.waitForFunction(() => (document.activeElement as HTMLElement | null)?.dataset.slot === '0');
    await page.goBack();
    await page.locator('#app[data-view="home"]').waitFor({ state: 'attached' });
    await atCell();
    // A screen with a back link: from its heading, one step back reaches the link.
    await goTo(page, '#/settings');
    await byTestId(page, 'tab-settings').waitFor();
    await atHeading();
    await page.keyboard.press('Shift+Tab');
    expect(await focused(page)).toBe('back');
    await page.keyboard.press('Enter');
    await page.locator('#app[data-view="home"]').waitFor({ state: 'attached' });
    await atCell();
  });

  it('the offline overlay takes focus, keeps it from the covered cells and gives it back', async () => {
    const page = await openHome();
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.press('ArrowDown');
    const cell = await focused(page);
    expect(cell).toMatch(/^cell-\d+$/);
    await page.context().setOffline(true);
    await byTestId(page, 'offline').waitFor();
    await page.waitForFunction(() => (document.activeElement as HTMLElement | null)?.dataset.testid === 'offline-retry');
    expect(await byTestId(page, 'offline').getAttribute('role')).toBe('dialog');
    expect(await page.getByRole('dialog', { name: 'No connection' }).count()).toBe(1);
    for (let i = 0; i < 4; i++) {
      await page.keyboard.press('Tab');
      expect(await page.evaluate(() => !document.activeElement || document.activeElement === document.body || !!document.activeElement.closest('[data-testid="offline"]'))).toBe(true);
    }
    await page.context().setOffline(false);
    await byTestId(page, 'offline').waitFor({ state: 'hidden' });
    expect(await focused(page)).toBe(cell);
    expect(await page.locator('#app [inert]').count()).toBe(0);
  });
});

/** A text to measure: where it is, and what it sits on in words. */
interface Target {
  name: string;
  selector: string;
}

interface Measured {
  name: string;
  count: number;
  /** Worst ratio of the text's fill against the pixels behind it. */
  fill: number;
  /** Worst ratio of its outline (a text stroke, drawn under the fill) against them; 0 without one. */
  outline: number;
  /** Worst over the pixels behind of the better of fill and outline: what separates letters from background. */
  letters: number;
  needed: number;
}

const luminance = ([r, g, b]: number[]) => {
  const channel = (c: number) => {
    const v = c / 255;
    return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * channel(r!) + 0.7152 * channel(g!) + 0.0722 * channel(b!);
};

/**
 * Measures each target's text against what is drawn behind it: the texts are made transparent,
 * the page is photographed, and every pixel inside each text's box counts as background. A
 * narrow outline counts as part of the letters, as WCAG reads outlined text.
 */
async function contrast(page: Page, targets: Target[]): Promise<Measured[]> {
  const found = await page.evaluate((list) => {
    const rgb = (value: string) => (value.match(/[\d.]+/g) ?? []).slice(0, 3).map(Number);
    return list.map(({ name, selector }) => {
      const elements = [...document.querySelectorAll<HTMLElement>(selector)].filter((el) => el.getClientRects().length > 0);
      const items = elements.map((el) => {
        const style = getComputedStyle(el);
        const range = document.createRange();
        range.selectNodeContents(el);
        const box = range.getBoundingClientRect();
        const size = parseFloat(style.fontSize);
        const weight = Number(style.fontWeight);
        const stroke = parseFloat(style.webkitTextStrokeWidth) || 0;
        return {
          fill: rgb(style.color),
          outline: stroke >= 1 ? rgb(style.webkitTextStrokeColor) : null,
          large: size >= 24 || (size >= 18.66 && weight >= 700),
          box: [box.left, box.top, box.width, box.height].map(Math.round),
        };
      });
      for (const el of elements) {
        for (const node of [el, ...el.querySelectorAll<HTMLElement>('*')]) {
          node.style.setProperty('color', 'transparent', 'important');
          node.style.setProperty('-webkit-text-stroke-color', 'transparent', 'important');
          node.style.setProperty('text-shadow', 'none', 'important');
        }
      }
      return { name, items };
    });
  }, targets);
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const shot = (await page.screenshot({ animations: 'disabled' })).toString('base64');
  await page.evaluate((list) => {
    for (const { selector } of list) {
      for (const el of document.querySelectorAll<HTMLElement>(selector)) {
        for (const node of [el, ...el.querySelectorAll<HTMLElement>('*')]) {
          for (const name of ['color', '-webkit-text-stroke-color', 'text-shadow']) node.style.removeProperty(name);
        }
      }
    }
  }, targets);

  // Decoded in a blank page of its own: the client's page may refuse data images.
  const decoder = await harnessOf().newPage();
  const backgrounds = await decoder.evaluate(
    async ({ png, boxes }) => {
      const img = new Image();
      img.src = `data:image/png;base64,${png}`;
      await img.decode();
      const canvas = document.createElement('canvas');
      canvas.width = img.width;
      canvas.height = img.height;
      const g = canvas.getContext('2d')!;
      g.drawImage(img, 0, 0);
      return boxes.map(([x, y, w, h]) => {
        if (w! <= 0 || h! <= 0) return [];
        const data = g.getImageData(x!, y!, w!, h!).data;
        const seen = new Set<number>();
        for (let i = 0; i < data.length; i += 4) seen.add((data[i]! << 16) | (data[i + 1]! << 8) | data[i + 2]!);
        return [...seen];
      });
    },
    { png: shot, boxes: found.flatMap(({ items }) => items.map((item) => item.box)) },
  );
  await decoder.close();

  let next = 0;
  const ratio = (a: number, b: number) => (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
  return found.map(({ name, items }) => {
    let fill = Infinity;
    let outline = items.some((item) => item.outline) ? Infinity : 0;
    let letters = Infinity;
    let needed = 3;
    for (const item of items) {
      const behind = backgrounds[next++]!.map((packed) => luminance([(packed >> 16) & 255, (packed >> 8) & 255, packed & 255]));
      if (!item.large) needed = 4.5;
      const fillLum = luminance(item.fill);
      const outlineLum = item.outline ? luminance(item.outline) : null;
      for (const lum of behind) {
        const byFill = ratio(fillLum, lum);
        const byOutline = outlineLum === null ? 0 : ratio(outlineLum, lum);
        fill = Math.min(fill, byFill);
        if (outlineLum !== null) outline = Math.min(outline, byOutline);
        letters = Math.min(letters, Math.max(byFill, byOutline));
      }
    }
    const round = (value: number) => Math.round(value * 100) / 100;
    return { name, count: items.length, fill: round(fill), outline: round(outline), letters: round(letters), needed };
  });
}

const homeTargets: Target[] = [
  { name: 'grid captions, under the glow', selector: '.petek-fallback button > span:not([aria-hidden]):not(.sr-only)' },
  { name: 'grid mystery marks, under the glow', selector: '.petek-fallback button > b' },
  { name: 'hint on glass, under the glow', selector: '.petek-hint > span' },
  { name: 'top bar balances on glass', selector: '.topbar .num' },
  { name: 'top bar Make label (outlined) on gold', selector: '.topbar .make .lbl' },
  { name: 'quest captions (outlined) on the page', selector: '.quests .q b' },
  { name: 'navigation captions (outlined) on the page', selector: '.nav3 .tile .cap' },
  { name: 'Play caption (outlined) on its gradient', selector: '.nav3 .play b' },
];
const heroTargets: Target[] = [
  { name: 'hero tab title on its faded header', selector: '.hero-screen .hx-top .title' },
  { name: 'share button label (outlined) on gold', selector: '[data-testid="share-profile"] span' },
];
const gameTargets: Target[] = [
  { name: 'game panel title', selector: '.game-overlay .gl-title' },
  { name: 'game panel failure text', selector: '.game-overlay :is(.gl-fail-title, .gl-fail-text)' },
  { name: 'game panel gold button (outlined) on its gradient', selector: '.gl-actions .qx-btn.primary span' },
];
const offlineTargets: Target[] = [
  { name: 'offline title and text', selector: '[data-testid="offline"] :is(h2, p)' },
  { name: 'offline retry (outlined) on its gradient', selector: '[data-testid="offline-retry"] span' },
];

describe('contrast', () => {
  it.each(themes)('of text on pictures, gradients and glows in the %s theme meets AA', async (theme) => {
    const page = await openHome(theme);
    await page.locator('#app img').evaluateAll((images) => Promise.all(images.map((img) => (img as HTMLImageElement).decode().catch(() => undefined))));
    const measured = await contrast(page, homeTargets);
    await goTo(page, '#/hero');
    await page.locator('[data-testid="share-profile"]').waitFor();
    measured.push(...(await contrast(page, heroTargets)));
    await goTo(page, '#/play/no-such-game?from=petek');
    await byTestId(page, 'game-home').waitFor();
    measured.push(...(await contrast(page, gameTargets)));
    await goTo(page, '#/');
    await page.locator('#app[data-view="home"]').waitFor({ state: 'attached' });
    await page.context().setOffline(true);
    await byTestId(page, 'offline').waitFor();
    measured.push(...(await contrast(page, offlineTargets)));
    await page.context().setOffline(false);

    mkdirSync(results, { recursive: true });
    writeFileSync(join(results, `contrast-${theme}.json`), JSON.stringify(measured, null, 2));
    for (const pair of measured) expect(pair.count, pair.name).toBeGreaterThan(0);
    const short = measured.filter((pair) => pair.letters < pair.needed);
    expect(short).toEqual([]);
  }, 180_000);
});
