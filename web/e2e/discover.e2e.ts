// The discover and watch tabs in the built client on the simulated backend, and the age gate on
// the kit page. Screenshots land in test-results/discover for a person to look at.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useHarness } from './harness';
import { refuseWebGL } from './webgl.mjs';
import { byTestId, lookAt, type Theme, themes } from './screens';

const root = join(import.meta.dirname, '..');
const shots = join(root, 'test-results/discover');
mkdirSync(shots, { recursive: true });

const harnessOf = useHarness();

const cards = (page: Page) => page.locator('[data-testid="clip"]');
const cardIds = (page: Page) => cards(page).evaluateAll((els) => els.map((el) => (el as HTMLElement).dataset.id));
const toast = (page: Page, text: string) => page.locator('.qx-toast', { hasText: text });

async function newPage({ width = 1280, height = 800, theme = 'dark' as Theme } = {}): Promise<Page> {
  const page = await harnessOf().newPage({ width, height });
  await page.addInitScript((value) => localStorage.setItem('fyx.theme', value), theme);
  // These checks are about the tab screens; the flat honeycomb keeps the home view light.
  await page.addInitScript(refuseWebGL);
  return page;
}

/**
 * Opens the client at `hash` with today's start-up rewards already taken, so no start-up
 * dialog covers the screen under test. `query` adds simulated-backend flags.
 */
async function openAt(page: Page, hash: string, query = ''): Promise<void> {
  await harnessOf().openClient(page, '/?mock&shellcheck#/');
  await page.evaluate(async () => {
    const api = (window as any).__fyxShell.api.get();
    const now = new Date();
    const pad = (n: number) => String(n).padStart(2, '0');
    const today = `${now.getFullYear()}-${pad(now.getMonth() + 1)}-${pad(now.getDate())}`;
    await api.claimFirstOpen().catch(() => {});
    await api.claimDaily(Intl.DateTimeFormat().resolvedOptions().timeZone, today).catch(() => {});
  });
  await harnessOf().openClient(page, `/?mock${query}${hash}`);
}

async function openFeed(page: Page, query = ''): Promise<void> {
  await openAt(page, '#/discover', query);
  await byTestId(page, 'tab-discover').waitFor();
}

/** The view checked by axe and photographed at both sizes, named by the theme of the page. */
async function look(page: Page, name: string, selector: string): Promise<void> {
  const theme = await page.locator('html').getAttribute('data-theme');
  await lookAt(page, selector, (width, height) => join(shots, `${name}-${theme}-${width}x${height}.png`));
}

async function openMore(page: Page): Promise<void> {
  await cards(page).first().locator('[data-testid="more"]').click();
  await byTestId(page, 'more-sheet').waitFor();
}

describe('the feed', () => {
  it('shows the clips as full-height cards that snap one at a time', async () => {
    const page = await newPage({ width: 480, height: 640 });
    await openFeed(page);
    await cards(page).first().waitFor();
    expect(await byTestId(page, 'tab-discover').getAttribute('data-mode')).toBe('feed');
    expect(await cardIds(page)).toEqual(['clip1', 'clip2', 'clip3', 'clip4', 'clip5', 'clip6']);
    const feed = byTestId(page, 'feed');
    const { snap, height, cardHeight } = await feed.evaluate((el) => ({
      snap: getComputedStyle(el).scrollSnapType,
      height: el.clientHeight,
      cardHeight: el.querySelector<HTMLElement>('[data-testid="clip"]')!.offsetHeight,
    }));
    expect(snap).toBe('y mandatory');
    expect(cardHeight).toBe(height);
    // A short scroll still lands on the next card's start.
    await feed.evaluate((el, h) => el.scrollBy({ top: h * 0.3, behavior: 'instant' }), height);
    await page.waitForFunction(
      (h) => {
        const el = document.querySelector<HTMLElement>('[data-testid="feed"]')!;
        return Math.abs(el.scrollTop - h) < 2;
      },
      height,
      { timeout: 10_000 },
    );
  });

  it('likes a clip and keeps the like across a reload', async () => {
    const page = await newPage();
    await openFeed(page);
    const like = cards(page).first().locator('[data-testid="clip-like"]');
    const shown = () => Promise.all([like.getAttribute('aria-pressed'), like.locator('.n').textContent()]);
    expect(await shown()).toEqual(['false', '20']);
    expect(await like.getAttribute('aria-label')).toBeNull();
    expect(await like.textContent()).toBe('Like20');
    await like.click();
    await page.waitForFunction(() => document.querySelector('[data-testid="clip-like"]')?.getAttribute('aria-pressed') === 'true');
    expect(await shown()).toEqual(['true', '21']);
    await page.reload();
    await cards(page).first().waitFor();
    expect(await shown()).toEqual(['true', '21']);
  });

  it('rolls a like back when the server refuses it', async () => {
    const page = await newPage();
    await openFeed(page, '&mockFail=likeClip');
    const like = cards(page).first().locator('[data-testid="clip-like"]');
    await like.click();
    await toast(page, 'Something went wrong. Try again.').waitFor();
    expect([await like.getAttribute('aria-pressed'), await like.locator('.n').textContent()]).toEqual(['false', '20']);
  });

  it('copies the clip link when the browser has no share sheet', async () => {
    const page = await newPage();
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    await openFeed(page);
    await page.evaluate(() => Reflect.deleteProperty(Navigator.prototype, 'share'));
    await cards(page).first().locator('[data-testid="clip-share"]').click();
    await toast(page, 'Link copied').waitFor();
    expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(`${harnessOf().url}/c/clip1`);
  });

  it('sends a report only once a reason is chosen', async () => {
    const page = await newPage();
    await openFeed(page);
    await openMore(page);
    expect(await byTestId(page, 'more-sheet').locator('h2').textContent()).toBe('clip by Sample A');
    await byTestId(page, 'more-report').click();
    const sheet = byTestId(page, 'report-sheet');
    await sheet.waitFor();
    expect(await byTestId(page, 'more-sheet').count()).toBe(0);
    expect(await sheet.locator('.sheet-text').textContent()).toBe('What is wrong with clip by Sample A?');
    const send = byTestId(page, 'report-send');
    expect(await send.isDisabled()).toBe(true);
    await byTestId(page, 'reason-spam').click();
    await byTestId(page, 'reason-cheating').click();
    expect(await sheet.locator('[aria-checked="true"]').evaluateAll((els) => els.map((el) => (el as HTMLElement).dataset.reason))).toEqual(['cheating']);
    await byTestId(page, 'report-note').fill('  bot account  ');
    await send.click();
    await toast(page, 'Thanks. We will look at it.').waitFor();
    expect(await sheet.count()).toBe(0);
  });

  it('keeps the report sheet open with the send button back when sending fails', async () => {
    const page = await newPage();
    await openFeed(page, '&mockFail=report');
    await openMore(page);
    await byTestId(page, 'more-report').click();
    await byTestId(page, 'reason-spam').click();
    await byTestId(page, 'report-send').click();
    await toast(page, 'Something went wrong. Try again.').waitFor();
    expect(await byTestId(page, 'report-send').isEnabled()).toBe(true);
  });

  it('removes every card of a blocked author, for good', async () => {
    const page = await newPage();
    await openFeed(page);
    await openMore(page);
    await byTestId(page, 'more-block').click();
    await byTestId(page, 'block-sheet').waitFor();
    expect(await byTestId(page, 'block-sheet').locator('h2').textContent()).toBe('Block sample_a?');
    await byTestId(page, 'block-sheet-yes').click();
    await toast(page, 'sample_a is blocked').waitFor();
    expect(await cardIds(page)).toEqual(['clip2', 'clip3', 'clip4', 'clip5']);
    await page.reload();
    await cards(page).first().waitFor();
    expect(await cardIds(page)).toEqual(['clip2', 'clip3', 'clip4', 'clip5']);
  });

  it('leaves the cards alone when the block is declined', async () => {
    const page = await newPage();
    await openFeed(page);
    await openMore(page);
    await byTestId(page, 'more-block').click();
    await byTestId(page, 'block-sheet-no').click();
    expect(await cards(page).count()).toBe(6);
  });

  it.each([
    ['&mockFail=feed', 'error', 'You seem to be offline. Check your connection and try again.'],
    ['&mockEmpty=feed', 'empty', 'No clips yet. Check back soon.'],
  ])('with %s shows the %s state', async (query, state, text) => {
    const page = await newPage();
    await openFeed(page, query);
    await byTestId(page, state).waitFor();
    expect(await byTestId(page, state).locator('p').textContent()).toBe(text);
  });
});

describe('categories', () => {
  it('switches modes, filters by category and opens a game from its sheet', async () => {
    const page = await newPage();
    await openFeed(page);
    await byTestId(page, 'dc-switch-categories').click();
    await byTestId(page, 'categories').locator('[data-testid="game-card"]').first().waitFor();
    expect(await page.evaluate(() => location.hash)).toBe('#/discover/categories');
    expect(await byTestId(page, 'dc-switch-categories').getAttribute('aria-selected')).toBe('true');
    expect(await byTestId(page, 'cat-chip-all').getAttribute('aria-pressed')).toBe('true');
    const sections = () => page.locator('.dc-sec[data-cat]').evaluateAll((els) => els.map((el) => (el as HTMLElement).dataset.cat));
    const all = await sections();
    expect(all.length).toBeGreaterThan(1);
    const hasFeatured = (await byTestId(page, 'feat-card').count()) > 0;
    await byTestId(page, `cat-chip-${all[1]}`).click();
    expect(await sections()).toEqual([all[1]]);
    expect(await byTestId(page, 'feat-card').count()).toBe(0);
    expect(await byTestId(page, `cat-chip-${all[1]}`).getAttribute('aria-pressed')).toBe('true');
    await byTestId(page, 'cat-chip-all').click();
    expect(await sections()).toEqual(all);
    expect((await byTestId(page, 'feat-card').count()) > 0).toBe(hasFeatured);

    const card = byTestId(page, 'game-card').first();
    const slug = await card.getAttribute('data-slug');
    await card.click();
    const sheet = byTestId(page, 'game-sheet');
    await sheet.waitFor();
    await page.waitForFunction(() => (document.querySelector('.gs-desc')?.textContent ?? '') !== '');
    await byTestId(page, 'game-play').click();
    await page.waitForFunction((hash) => location.hash === hash, `#/play/${slug}?from=discover`);
    expect(await sheet.count()).toBe(0);
  });

  it('shows the empty state when there are no categories', async () => {
    const page = await newPage();
    await openAt(page, '#/discover/categories', '&mockEmpty=categories');
    await byTestId(page, 'categories').locator('[data-testid="empty"]').waitFor();
    expect(await byTestId(page, 'empty').locator('p').textContent()).toBe('No games here yet. Check back soon.');
  });
});

describe('the watch tab', () => {
  it('shows the linked clip, and goes back to discover', async () => {
    const page = await newPage();
    await openAt(page, '#/watch/clip3');
    await byTestId(page, 'watch-feed').locator('[data-testid="clip"]').waitFor();
    expect(await byTestId(page, 'tab-watch').getAttribute('data-id')).toBe('clip3');
    expect(await cardIds(page)).toEqual(['clip3']);
    const back = byTestId(page, 'tab-watch').locator('[data-testid="back"]');
    const { y } = (await back.boundingBox())!;
    expect(y).toBeGreaterThanOrEqual(48);
    await back.click();
    await byTestId(page, 'tab-discover').waitFor();
  });

  it.each([
    ['an unknown clip', '#/watch/nope', '', 'empty', 'This clip is not available.'],
    ['a lost network', '#/watch/clip3', '&mockFail=clip', 'error', 'You seem to be offline. Check your connection and try again.'],
  ])('shows %s', async (_case, hash, query, state, text) => {
    const page = await newPage();
    await openAt(page, hash, query);
    await byTestId(page, 'watch-feed').locator(`[data-testid="${state}"]`).waitFor();
    expect(await byTestId(page, state).locator('p').textContent()).toBe(text);
  });
});

describe('keyboard', () => {
  it('reaches the header and the card controls with Tab, with a visible focus, and Escape closes the sheet', async () => {
    const page = await newPage();
    await openFeed(page);
    await cards(page).first().waitFor();
    await byTestId(page, 'dc-switch-feed').focus();
    const reached: string[] = [];
    for (let i = 0; i < 12; i += 1) {
      await page.keyboard.press('Tab');
      const { id, outline } = await page.evaluate(() => {
        const el = document.activeElement as HTMLElement;
        return { id: el.dataset.testid ?? el.className, outline: getComputedStyle(el).outlineStyle };
      });
      expect(outline).not.toBe('none');
      reached.push(id);
    }
    for (const id of ['dc-switch-categories', 'clip-upload-link', 'clip-like', 'clip-share', 'more', 'clip-follow', 'clip-game', 'clip-play']) {
      expect(reached).toContain(id);
    }
    await cards(page).first().locator('[data-testid="more"]').focus();
    await page.keyboard.press('Enter');
    await byTestId(page, 'more-sheet').waitFor();
    await page.keyboard.press('Escape');
    await byTestId(page, 'more-sheet').waitFor({ state: 'detached' });
    expect(await page.evaluate(() => (document.activeElement as HTMLElement).dataset.testid)).toBe('more');
  });
});

describe('age gate on the kit page', () => {
  const year = new Date().getFullYear();

  it('offers the years, five to a hundred back', async () => {
    const page = await harnessOf().newPage();
    await harnessOf().openKit(page);
    page.evaluate(() => window.kit.ageGate()).catch(() => {});
    await byTestId(page, 'age-sheet').waitFor();
    const options = await byTestId(page, 'age-year').locator('option').evaluateAll((els) => els.map((el) => (el as HTMLOptionElement).value));
    expect([options.length, options[0], options[1], options.at(-1)]).toEqual([97, '', String(year - 5), String(year - 100)]);
  });

  it.each([
    ['closing it', null, 'stopped', null],
    ['an adult year', year - 30, 'ran', null],
    ['an under-age year', year - 10, 'stopped', 'This feature is for players who are 16 or older.'],
  ])('with %s', async (_case, birthYear, outcome, shown) => {
    const page = await harnessOf().newPage();
    await harnessOf().openKit(page);
    const result = page.evaluate(() => window.kit.ageGate());
    await byTestId(page, 'age-sheet').waitFor();
    if (birthYear === null) {
      await page.keyboard.press('Escape');
    } else {
      expect(await byTestId(page, 'age-ok').isDisabled()).toBe(true);
      await byTestId(page, 'age-year').selectOption(String(birthYear));
      await byTestId(page, 'age-ok').click();
    }
    expect(await result).toBe(outcome);
    expect(await byTestId(page, 'age-sheet').count()).toBe(0);
    expect(await page.locator('.qx-toast').allTextContents()).toEqual(shown ? [shown] : []);
  });
});

// Each view is checked by axe and photographed in both themes at the smallest and the default size.
describe.each(themes)('looks, %s theme', (theme) => {
  it('feed and its sheets', async () => {
    const page = await newPage({ theme });
    await openFeed(page);
    await cards(page).first().waitFor();
    await look(page, 'feed', '#app');
    await openMore(page);
    await look(page, 'more-sheet', '#app');
    await byTestId(page, 'more-report').click();
    await byTestId(page, 'reason-harassment').click();
    await look(page, 'report-sheet', '#app');
    await page.keyboard.press('Escape');
    await openMore(page);
    await byTestId(page, 'more-block').click();
    await byTestId(page, 'block-sheet').waitFor();
    await look(page, 'block-sheet', '#app');
  }, 150_000);

  it('categories and the game sheet', async () => {
    const page = await newPage({ theme });
    await openAt(page, '#/discover/categories');
    await byTestId(page, 'game-card').first().waitFor();
    await look(page, 'categories', '#app');
    await byTestId(page, 'game-card').first().click();
    await page.waitForFunction(() => (document.querySelector('.gs-desc')?.textContent ?? '') !== '');
    await look(page, 'game-sheet', '#app');
  }, 150_000);

  it('watch and the age sheet', async () => {
    const page = await newPage({ theme });
    await openAt(page, '#/watch/clip2');
    await byTestId(page, 'watch-feed').locator('[data-testid="clip"]').waitFor();
    await look(page, 'watch', '#app');

    const kit = await harnessOf().newPage({ width: 1280, height: 800 });
    await harnessOf().openKit(kit);
    await kit.evaluate((value) => window.kit.setTheme(value), theme);
    kit.evaluate(() => window.kit.ageGate()).catch(() => {});
    await byTestId(kit, 'age-sheet').waitFor();
    await look(kit, 'age-sheet', '#app');
  }, 150_000);
});
