// The hero tab in the built client on the simulated backend: hub, hero card, picker, follow lists
// and the find-a-friend sheet. Screenshots land in test-results/hero for a person to look at.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { seriousViolations } from './axe';
import { useHarness } from './harness';
import { byTestId, fileChoosers, screenSizes, tabTo, themes } from './screens';
import { startupRewardsTaken } from './startup';
import { refuseWebGL } from './webgl.mjs';

const shots = join(import.meta.dirname, '../test-results/hero');
mkdirSync(shots, { recursive: true });
const harness = useHarness();

/** The design account: a hero card with level, stats and clips, conversations and unseen notifications. */
const DESIGN = '&fixture=design';

const toast = (page: Page, text: string) => page.locator('.qx-toast', { hasText: text });
const hashIs = (page: Page, hash: string) => page.waitForFunction((h) => location.hash === h, hash);
const stored = (page: Page) => page.evaluate(() => JSON.parse(localStorage.getItem('fyx.mock.p4b') ?? '{}'));
const texts = (page: Page, selector: string) => page.locator(selector).evaluateAll((els) => els.map((el) => el.textContent?.trim() ?? ''));

/** Seeds a plain account (no start-up dialogs) with `extra` members, unless the page already has one. */
const seedAccount = (extra: Record<string, unknown>) => `(() => {
  ${startupRewardsTaken};
  const state = JSON.parse(localStorage.getItem('fyx.mock.p4b'));
  if (state.seeded) return;
  localStorage.setItem('fyx.mock.p4b', JSON.stringify({ ...state, ...${JSON.stringify(extra)}, seeded: true }));
})()`;

interface PageOptions {
  /** The design account instead of a plain one. */
  design?: boolean;
  account?: Record<string, unknown>;
}

async function newPage({ design = false, account = {} }: PageOptions = {}): Promise<Page> {
  // The design account needs an empty store; a plain one is seeded past the start-up dialogs.
  const init = design ? [refuseWebGL] : [refuseWebGL, seedAccount(account)];
  const page = await harness().newPage({ width: 1280, height: 800, reducedMotion: 'reduce', init });
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: harness().url });
  return page;
}

async function open(page: Page, hash: string, query = ''): Promise<void> {
  await harness().openClient(page, `/?mock${query}${hash}`);
}

async function go(page: Page, hash: string): Promise<void> {
  await page.evaluate((h) => (location.hash = h), hash);
}

/** The hub with its loads drawn. */
async function hubReady(page: Page): Promise<void> {
  await page.locator('[data-hero-view="hub"] [data-testid="hero-id"]').waitFor();
}

async function findFriendSays(page: Page, input: string): Promise<string | null> {
  await byTestId(page, 'find-input').fill(input);
  await byTestId(page, 'find-go').click();
  const hint = byTestId(page, 'find-hint');
  await page.waitForFunction(() => {
    const el = document.querySelector<HTMLElement>('[data-testid="find-hint"]');
    return !el || (!el.hidden && el.textContent !== '');
  });
  return (await hint.count()) > 0 ? hint.textContent() : null;
}


describe('hub', () => {
  it('shows the design account: identity, hero card, social numbers, messages and the header dot', async () => {
    const page = await newPage({ design: true });
    const nextChooser = fileChoosers(page);
    await open(page, '#/hero', DESIGN);
    await hubReady(page);
    expect(await byTestId(page, 'hero-line').textContent()).toBe('Hero: Knight · Level 12');
    expect(await page.locator('.hero-name').textContent()).toMatch(/ #4821$/);
    expect(await byTestId(page, 'to-notifications-dot').count()).toBe(1);
    expect(await byTestId(page, 'to-make').getAttribute('href')).toBe('#/make');
    expect(await byTestId(page, 'kunye-skor').textContent()).toBe('FYX skor 1,204');
    expect(await texts(page, '.hero-stat b')).toEqual(['72', '48', '83']);
    expect(await page.locator('.hero-stat .bar i').evaluateAll((bars) => bars.map((bar) => (bar as HTMLElement).style.width))).toEqual(['72%', '48%', '83%']);
    expect(await texts(page, '.hero-num b')).toEqual(['312', '128', '24']);
    expect(await byTestId(page, 'third-count').locator('small').textContent()).toBe('Clips');
    expect(await byTestId(page, 'last-message').textContent()).toBe('Sample A: Your turn, beat 1380 if you can');
    expect(await byTestId(page, 'unread').textContent()).toBe('3');

    // The card opens and folds by its head button.
    const toggle = byTestId(page, 'kunye-toggle');
    expect(await toggle.getAttribute('aria-expanded')).toBe('false');
    expect(await page.locator('.hero-card-body').isVisible()).toBe(false);
    await toggle.click();
    expect(await toggle.getAttribute('aria-expanded')).toBe('true');
    expect(await byTestId(page, 'kunye-text').isVisible()).toBe(true);
    await byTestId(page, 'share-profile').click();
    await toast(page, 'Link copied').waitFor();
    expect(await page.evaluate(() => navigator.clipboard.readText())).toMatch(/\/u\/4821$/);

    await toggle.click();
    expect(await page.locator('.hero-card-body').isVisible()).toBe(false);

    // The photo chip: a file that is no photo is told in the alert line; a photo reloads the hub in review.
    const pick = async (name: string, mimeType: string) => {
      await byTestId(page, 'photo-upload').click();
      await (await nextChooser()).setFiles({ name, mimeType, buffer: Buffer.from('not much of a picture') });
    };
    await pick('notes.txt', 'text/plain');
    await byTestId(page, 'photo-error').waitFor();
    expect(await byTestId(page, 'photo-error').textContent()).toContain('Use a JPEG, PNG or WebP photo up to 8 MB.');
    expect(await byTestId(page, 'photo-state').count()).toBe(0);
    await pick('me.png', 'image/png');
    await page.locator('[data-testid="photo-state"]', { hasText: 'Photo in review' }).waitFor();
    expect(await byTestId(page, 'photo-error').isVisible()).toBe(false);
  });

  it('shows what loaded when the profile and the conversations fail, and retries', async () => {
    const page = await newPage();
    await open(page, '#/hero', '&mockFail=profile,conversations');
    await hubReady(page);
    expect(await byTestId(page, 'hero-line').textContent()).toBe('Hero: Knight');
    expect(await byTestId(page, 'kunye-skor').textContent()).toBe('');
    expect(await page.locator('.hero-stats').count()).toBe(0);
    expect(await page.locator('.hero-nums').count()).toBe(0);
    expect(await byTestId(page, 'error').count()).toBe(2);
    expect(await byTestId(page, 'last-message').textContent()).toBe('Chat with friends who follow you back');
    expect(await byTestId(page, 'share-profile').count()).toBe(0);
    await byTestId(page, 'retry').first().click();
    await hubReady(page);
    expect(await byTestId(page, 'error').count()).toBe(2);
  });

  it('reaches every control of the hub by keyboard, finds a friend from there, and leads to the settings', async () => {
    const page = await newPage();
    await open(page, '#/hero');
    await hubReady(page);
    for (const id of [
      'to-make', 'to-notifications', 'to-settings', 'hero-change', 'photo-upload', 'kunye-toggle', 'clip-link',
      'to-followers', 'to-following', 'share-profile', 'find-friend', 'to-messages',
    ]) {
      await tabTo(page, id);
    }
    // Back to the find button, which opens its sheet from the keyboard.
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Enter');
    await byTestId(page, 'find-sheet').waitFor();
    expect(await findFriendSays(page, '   ')).toBe('Type a player name first.');
    expect(await page.evaluate(() => document.activeElement?.getAttribute('data-testid'))).toBe('find-input');
    expect(await findFriendSays(page, '@nobody_here')).toBe('No player with that name');
    await byTestId(page, 'find-input').fill('  @Sample_A ');
    await byTestId(page, 'find-input').press('Enter');
    await hashIs(page, '#/user/sample_a');
    expect(await byTestId(page, 'find-sheet').count()).toBe(0);

    await go(page, '#/hero');
    await hubReady(page);
    await byTestId(page, 'to-settings').click();
    await byTestId(page, 'tab-settings').locator('[data-testid="back"]').waitFor();
  });

  it('edits the hero card: a title of 40 characters at most, three favourites at most, and the card stays open', async () => {
    const page = await newPage();
    await open(page, '#/hero');
    await hubReady(page);
    await byTestId(page, 'kunye-toggle').click();
    await byTestId(page, 'kunye-edit').click();
    await byTestId(page, 'kunye-sheet').waitFor();
    const title = byTestId(page, 'kunye-title');
    expect(await title.inputValue()).toBe('Newcomer');
    await title.fill('');
    await page.keyboard.insertText('T'.repeat(45));
    expect(await title.inputValue()).toBe('T'.repeat(40));
    await title.fill('  Puzzle fan  ');
    const chips = page.locator('[data-testid="kunye-sheet"] .hero-chips .chip');
    const pressed = async () => (await chips.evaluateAll((els) => els.map((el) => el.getAttribute('aria-pressed')))).slice(0, 4);
    for (let i = 0; i < 4; i++) await chips.nth(i).click();
    expect(await pressed()).toEqual(['true', 'true', 'true', 'false']);
    // Taking one off makes room for the fourth.
    await chips.nth(1).click();
    await chips.nth(3).click();
    const chosen = await page.locator('[data-testid="kunye-sheet"] .chip[aria-pressed="true"]').evaluateAll((els) => els.map((el) => el.getAttribute('data-slug')));
    expect(chosen).toHaveLength(3);
    await byTestId(page, 'kunye-save').click();
    await byTestId(page, 'kunye-sheet').waitFor({ state: 'detached' });
    await hubReady(page);
    expect(await byTestId(page, 'kunye-toggle').getAttribute('aria-expanded')).toBe('true');
    expect(await byTestId(page, 'kunye-text').textContent()).toBe('Puzzle fan');
    expect(await page.locator('[data-testid="kunye-favs"] .chip').evaluateAll((els) => els.map((el) => el.getAttribute('data-slug')))).toEqual(chosen);
    expect((await stored(page)).me).toMatchObject({ title: 'Puzzle fan', favGames: chosen });
  });

  it('keeps what the player chose when a save is refused, in the editor and in the picker', async () => {
    const page = await newPage();
    await open(page, '#/hero', '&mockFail=updateMe,pickHero');
    await hubReady(page);
    await byTestId(page, 'kunye-toggle').click();
    await byTestId(page, 'kunye-edit').click();
    await byTestId(page, 'kunye-title').fill('Lost?');
    await byTestId(page, 'kunye-save').click();
    await toast(page, 'Something went wrong. Try again.').waitFor();
    expect(await byTestId(page, 'kunye-title').inputValue()).toBe('Lost?');
    expect(await byTestId(page, 'kunye-save').isEnabled()).toBe(true);
    await page.keyboard.press('Escape');
    await toast(page, 'Something went wrong. Try again.').waitFor({ state: 'detached' });

    await go(page, '#/hero/pick');
    await byTestId(page, 'hero-grid').waitFor();
    // An account without a mount sees no mount choice.
    expect(await byTestId(page, 'mount-grid').count()).toBe(0);
    await byTestId(page, 'hero-robot').click();
    await byTestId(page, 'hero-choose').click();
    await toast(page, 'Something went wrong. Try again.').waitFor();
    expect(await byTestId(page, 'hero-robot').getAttribute('aria-checked')).toBe('true');
    expect(await byTestId(page, 'hero-choose').isEnabled()).toBe(true);
  });
});

describe('picker', () => {
  it('saves a head without headgear support, and a mount only when it changed, all by keyboard', async () => {
    const page = await newPage({ account: { mounts: ['mount_unicorn'], mount: null } });
    await open(page, '#/hero/pick');
    await byTestId(page, 'hero-grid').waitFor();
    expect(await byTestId(page, 'top-grid').count()).toBe(0);
    expect(await byTestId(page, 'mount-none').getAttribute('aria-checked')).toBe('true');
    expect(await byTestId(page, 'hero-caption').textContent()).toBe('Knight head · Knight hat');
    // Each group is one tab stop on its chosen option; arrow keys move the choice.
    await tabTo(page, 'hero-knight');
    // Knight, then ninja, astronaut and wizard.
    for (let step = 0; step < 3; step++) await page.keyboard.press('ArrowRight');
    expect(await byTestId(page, 'hero-caption').textContent()).toBe('Wizard head · Wizard hat');
    await tabTo(page, 'mount-none');
    await page.keyboard.press('ArrowRight');
    expect(await byTestId(page, 'mount-mount_unicorn').getAttribute('aria-checked')).toBe('true');
    await tabTo(page, 'hero-choose');
    await page.keyboard.press('Enter');
    await hashIs(page, '#/hero');
    await hubReady(page);
    expect(await byTestId(page, 'hero-line').textContent()).toBe('Hero: Wizard');
    expect(await stored(page)).toMatchObject({ me: { heroId: 'wizard' }, mount: 'mount_unicorn' });
  });

  it('saves head and headgear on an account that wears headgear, with its mount preselected', async () => {
    const page = await newPage({ design: true });
    await open(page, '#/hero/pick', DESIGN);
    await byTestId(page, 'top-grid').waitFor();
    expect(await byTestId(page, 'mount-mount_unicorn').getAttribute('aria-checked')).toBe('true');
    expect(await byTestId(page, 'top-knight').getAttribute('aria-checked')).toBe('true');
    await byTestId(page, 'hero-ninja').click();
    expect(await byTestId(page, 'hero-caption').textContent()).toBe('Ninja head · Knight hat');
    await byTestId(page, 'top-none').click();
    expect(await byTestId(page, 'hero-caption').textContent()).toBe('Ninja head');
    // Arrow keys move the choice within the group.
    await byTestId(page, 'top-none').press('ArrowRight');
    expect(await byTestId(page, 'top-knight').getAttribute('aria-checked')).toBe('true');
    await byTestId(page, 'top-wizard').click();
    await byTestId(page, 'hero-choose').click();
    await hashIs(page, '#/hero');
    await hubReady(page);
    expect((await stored(page)).me).toMatchObject({ heroId: 'ninja', topId: 'wizard' });
    await go(page, '#/hero/pick');
    await byTestId(page, 'top-wizard').waitFor();
    expect(await byTestId(page, 'top-wizard').getAttribute('aria-checked')).toBe('true');
  });
});

describe('follow lists', () => {
  it('lists followers and followed players, and says so when there are none', async () => {
    const page = await newPage();
    await open(page, '#/hero');
    await hubReady(page);
    await byTestId(page, 'to-followers').click();
    await page.locator('[data-hero-view="followers"] .user-row').first().waitFor();
    expect(await page.locator('.user-row').evaluateAll((rows) => rows.map((row) => row.getAttribute('data-handle')))).toEqual([
      'sample_a', 'sample_b', 'sample_c',
    ]);
    await go(page, '#/hero/following');
    await page.locator('[data-hero-view="following"] .user-row').first().waitFor();
    expect(await page.locator('.user-row').evaluateAll((rows) => rows.map((row) => row.getAttribute('href')))).toEqual([
      '#/user/sample_a', '#/user/sample_b',
    ]);

    const empty = await newPage();
    await open(empty, '#/hero/followers', '&mockEmpty=followers,following');
    expect(await byTestId(empty, 'empty').textContent()).toBe('No followers yet. Share your profile to get your first one.');
    await go(empty, '#/hero/following');
    await empty.locator('[data-hero-view="following"] [data-testid="empty-find"]').click();
    await byTestId(empty, 'find-sheet').waitFor();
  });
});

describe('looks', () => {
  it.each(themes)('has no serious accessibility finding in the %s theme, and is photographed at both sizes', async (theme) => {
    const page = await newPage({ design: true });
    await page.addInitScript((value) => localStorage.setItem('fyx.theme', value), theme);
    for (const [width, height] of screenSizes) {
      await page.setViewportSize({ width, height });
      await page.goto('about:blank');
      await open(page, '#/hero', DESIGN);
      await hubReady(page);
      // Icon glyphs are told apart from words only once their font is in.
      await page.waitForFunction(() => [...document.fonts].some((face) => face.family.includes('Material') && face.status === 'loaded'));
      await page.evaluate(() => document.fonts.ready);
      const shoot = (name: string) => page.screenshot({ path: join(shots, `${name}-${theme}-${width}x${height}.png`), animations: 'disabled' });
      /** Checks and photographs a view; a long one also scrolled to its end, above the navigation. */
      const look = async (name: string, selector: string, long = false) => {
        // The rules do not depend on the window size: one size is enough for axe.
        if (width === screenSizes[1]![0]) expect(await seriousViolations(page, selector), name).toEqual([]);
        await page.evaluate(() => Promise.all([...document.images].map((img) => img.decode().catch(() => {}))));
        await shoot(name);
        if (!long) return;
        await page.locator('.screen-layer').evaluate((layer) => layer.scrollTo(0, layer.scrollHeight));
        await shoot(`${name}-end`);
        await page.locator('.screen-layer').evaluate((layer) => layer.scrollTo(0, 0));
      };
      await byTestId(page, 'kunye-toggle').click();
      await look('hub', '#app', true);
      await byTestId(page, 'kunye-edit').click();
      await byTestId(page, 'kunye-sheet').waitFor();
      await look('editor', '[data-testid="kunye-sheet"]');
      await page.keyboard.press('Escape');
      await byTestId(page, 'find-friend').click();
      await byTestId(page, 'find-sheet').waitFor();
      await look('find', '[data-testid="find-sheet"]');
      await page.keyboard.press('Escape');
      await go(page, '#/hero/pick');
      await byTestId(page, 'top-grid').waitFor();
      await look('picker', '#app', true);
      await go(page, '#/hero/followers');
      await page.locator('[data-hero-view="followers"] .user-row').first().waitFor();
      await look('followers', '#app');
    }
  }, 120_000);
});
