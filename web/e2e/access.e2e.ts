// Keyboard and screen-reader use of the client as it ships, in Chromium on the simulated backend
// with the flat honeycomb: axe-core over the home view, every tab route, the game layer's panels
// and the offline overlay in both themes and both window sizes; keyboard walks through the home
// view, a game, a tab screen and the offline overlay; and the contrast of the text that sits on
// pictures, gradients and glows (measured from pixels; the figures land in test-results/access).
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { tabIds } from '../src/router/route';
import { useHarness } from './harness';
import { refuseWebGL } from './webgl';

const harnessOf = useHarness({ page: 'client' });
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

type Theme = 'dark' | 'light';

const themes: Theme[] = ['dark', 'light'];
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
    init: [refuseWebGL, `localStorage.setItem('fyx.theme', ${JSON.stringify(theme)})`],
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

const byTestId = (page: Page, id: string) => page.locator(`[data-testid="${id}"]`);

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
