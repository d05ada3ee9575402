// Messages, player profiles and notifications in the built client on the simulated backend.
// Screenshots land in test-results/social2 for a person to look at.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useHarness } from './harness';
import { refuseWebGL } from './webgl.mjs';
import { byTestId, fileChoosers, lookAt, tabTo, type Theme } from './screens';

const shots = join(import.meta.dirname, '../test-results/social2');
mkdirSync(shots, { recursive: true });
const harness = useHarness();

/**
 * Seeds a fresh simulated account with today's start-up rewards taken (so no dialog covers the
 * screen) and `extra` members; plain text, since it runs in the page before the client.
 */
const seedAccount = (extra: Record<string, unknown>) => `(() => {
  if (localStorage.getItem('fyx.mock.p4b') !== null) return;
  const now = new Date();
  const pad = (n, width) => String(n).padStart(width, '0');
  const today = pad(now.getFullYear(), 4) + '-' + pad(now.getMonth() + 1, 2) + '-' + pad(now.getDate(), 2);
  const extra = ${JSON.stringify(extra)};
  localStorage.setItem('fyx.mock.p4b', JSON.stringify({ rewards: { firstOpenClaimed: true, day: 1, claimedDate: today }, ...extra }));
})()`;

interface PageOptions {
  width?: number;
  height?: number;
  theme?: Theme;
  account?: Record<string, unknown>;
  clock?: boolean;
}

async function newPage({ width = 1280, height = 800, theme = 'dark', account = {}, clock = false }: PageOptions = {}): Promise<Page> {
  const page = await harness().newPage({ width, height, reducedMotion: 'reduce', init: [refuseWebGL, seedAccount(account)] });
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: harness().url });
  await page.addInitScript((value) => localStorage.setItem('fyx.theme', value), theme);
  if (clock) await page.clock.install();
  return page;
}

const toast = (page: Page, text: string) => page.locator('.qx-toast', { hasText: text });
const hashIs = (page: Page, hash: string) => page.waitForFunction((h) => location.hash === h, hash);
const texts = (page: Page, selector: string) => page.locator(selector).evaluateAll((els) => els.map((el) => el.textContent?.trim() ?? ''));
const attrs = (page: Page, selector: string, name: string) =>
  page.locator(selector).evaluateAll((els, n) => els.map((el) => el.getAttribute(n)), name);
const stored = (page: Page) => page.evaluate(() => JSON.parse(localStorage.getItem('fyx.mock.p4b') ?? '{}'));

async function open(page: Page, hash: string, query = ''): Promise<void> {
  await harness().openClient(page, `/?mock${query}${hash}`);
}

async function go(page: Page, hash: string): Promise<void> {
  await page.evaluate((h) => (location.hash = h), hash);
}

async function openChat(page: Page, id: string, query = ''): Promise<void> {
  await open(page, `#/messages/${id}`, query);
  await page.locator('[data-testid="chat-log"]:not(:has([data-testid="skeleton"]))').waitFor();
}

/** Answers the birth-year sheet with an adult's year. */
async function passAgeGate(page: Page): Promise<void> {
  await byTestId(page, 'age-sheet').waitFor();
  await byTestId(page, 'age-year').selectOption(String(new Date().getFullYear() - 30));
  await byTestId(page, 'age-ok').click();
}

async function send(page: Page, text: string): Promise<void> {
  await byTestId(page, 'chat-input').fill(text);
  await byTestId(page, 'chat-send').click();
}


async function look(page: Page, name: string, selector: string): Promise<void> {
  // Icon glyphs are told apart from words only once their font is in.
  await page.evaluate(() => document.fonts.ready);
  const theme = await page.locator('html').getAttribute('data-theme');
  await lookAt(page, selector, (width, height) => join(shots, `${name}-${theme}-${width}x${height}.png`));
}

describe('messages', () => {
  it('lists conversations newest first with unread badges, and searches them', async () => {
    const page = await newPage();
    await open(page, '#/messages');
    await byTestId(page, 'conv').first().waitFor();
    expect(await attrs(page, '[data-testid="conv"]', 'data-handle')).toEqual(['sample_a', 'sample_b']);
    expect(await texts(page, '[data-testid="conv-unread"]')).toEqual(['1', '1']);
    expect(await texts(page, '.hx-conv .last.unread')).toEqual(['Challenge accepted', 'gg']);

    const search = byTestId(page, 'conv-search');
    await search.fill('SAMPLE b');
    await page.waitForFunction(() => document.querySelectorAll('[data-testid="conv"]').length === 1);
    expect(await attrs(page, '[data-testid="conv"]', 'data-handle')).toEqual(['sample_b']);
    await search.fill('nobody');
    await page.locator('[data-testid="empty"]', { hasText: 'No conversation matches your search.' }).waitFor();
    await search.fill('');
    await page.waitForFunction(() => document.querySelectorAll('[data-testid="conv"]').length === 2);

    // A read conversation shows its time instead of a badge.
    await byTestId(page, 'conv').nth(1).click();
    await page.locator('[data-testid="msg"]').first().waitFor();
    await byTestId(page, 'tab-conversation').locator('[data-testid="back"]').click();
    await byTestId(page, 'conv').first().waitFor();
    expect(await texts(page, '[data-testid="conv-unread"]')).toEqual(['1']);
    expect(await page.locator('[data-handle="sample_b"] .when').textContent()).toBe('yesterday');

    // A conversation that is not the player's leads back to the list.
    await go(page, '#/messages/c-sample_e');
    await hashIs(page, '#/messages');
    await byTestId(page, 'conv').first().waitFor();
  });

  it('sends through the age gate, keeps the message after a reload, and ignores blanks and extra characters', async () => {
    const page = await newPage();
    await openChat(page, 'c-sample_a');
    await page.locator('.hx-top .title a', { hasText: 'Sample A' }).waitFor();
    expect(await attrs(page, '[data-testid="msg"]', 'class')).toEqual(['bubble them', 'bubble me']);
    expect(await page.locator('.bubble.them [data-testid="msg-report"]').getAttribute('aria-label')).toBe('Report this message');
    expect(await page.locator('.bubble.me [data-testid="msg-report"]').count()).toBe(0);

    await send(page, '  Hello there  ');
    await passAgeGate(page);
    await page.locator('.bubble.me', { hasText: 'Hello there' }).waitFor();
    expect(await byTestId(page, 'chat-input').inputValue()).toBe('');
    expect(await byTestId(page, 'chat-send').isEnabled()).toBe(true);

    // Blanks send nothing; Enter works like the button.
    await byTestId(page, 'chat-input').fill('   ');
    await byTestId(page, 'chat-input').press('Enter');
    await byTestId(page, 'chat-send').click();
    expect(await page.locator('[data-testid="msg"]').count()).toBe(3);

    // The field takes 1000 characters and no more; 1000 are sent.
    await byTestId(page, 'chat-input').fill('');
    await byTestId(page, 'chat-input').focus();
    await page.keyboard.insertText('x'.repeat(1001));
    expect((await byTestId(page, 'chat-input').inputValue()).length).toBe(1000);
    await byTestId(page, 'chat-input').press('Enter');
    await page.locator('.bubble.me', { hasText: 'x'.repeat(1000) }).waitFor();

    await page.reload();
    await page.locator('.bubble.me', { hasText: 'Hello there' }).waitFor();
    expect(await texts(page, '.bubble.me')).toEqual(['Challenge accepted', 'Hello there', 'x'.repeat(1000)]);
  });

  it('keeps the text when the age gate is closed, and when the service refuses it: not mutual, then muted', async () => {
    const page = await newPage({ account: { follows: { sample_a: false, sample_b: true } } });
    await openChat(page, 'c-sample_a');
    await send(page, 'Are you there?');
    await byTestId(page, 'age-sheet').waitFor();
    await page.keyboard.press('Escape');
    await byTestId(page, 'age-sheet').waitFor({ state: 'detached' });
    expect(await byTestId(page, 'chat-input').inputValue()).toBe('Are you there?');
    expect(await byTestId(page, 'chat-send').isEnabled()).toBe(true);

    await byTestId(page, 'chat-send').click();
    await passAgeGate(page);
    await toast(page, 'You can message players you follow each other with.').waitFor();
    expect(await byTestId(page, 'chat-input').inputValue()).toBe('Are you there?');
    expect(await byTestId(page, 'chat-send').isEnabled()).toBe(true);

    const muted = await newPage({ account: { muted: true } });
    await openChat(muted, 'c-sample_b');
    await send(muted, 'Rematch?');
    await passAgeGate(muted);
    await toast(muted, 'You cannot send messages right now.').waitFor();
    expect(await byTestId(muted, 'chat-input').inputValue()).toBe('Rematch?');
    expect(await muted.locator('.bubble.me').count()).toBe(0);
  });

  it('polls for new messages every five seconds, but not while the page is hidden', async () => {
    const page = await newPage({ clock: true });
    await openChat(page, 'c-sample_b');
    await send(page, 'Rematch?');
    await passAgeGate(page);
    await page.locator('.bubble.me', { hasText: 'Rematch?' }).waitFor();
    const replies = () => page.locator('.bubble.them', { hasText: 'Nice! See you in the game.' });

    await page.evaluate(() => Object.defineProperty(document, 'hidden', { configurable: true, get: () => true }));
    await page.clock.runFor(12_000);
    expect(await replies().count()).toBe(0);
    // The reply is made when the conversation is read: none stored means no request went out.
    expect(JSON.stringify((await stored(page)).messages['c-sample_b'])).not.toContain('Nice!');

    await page.evaluate(() => Object.defineProperty(document, 'hidden', { configurable: true, get: () => false }));
    await page.clock.runFor(5_000);
    await replies().waitFor();
    await page.clock.runFor(10_000);
    expect(await replies().count()).toBe(1);
  });

  it('shows the empty list, which says messaging is for mutual follows and finds a friend', async () => {
    const page = await newPage();
    await open(page, '#/messages', '&mockEmpty=conversations');
    await page.locator('.hx-empty', { hasText: 'No messages yet' }).waitFor();
    expect(await byTestId(page, 'tab-messages').getAttribute('class')).toContain('hx-nonav');
    expect(await page.locator('.hx-empty p').textContent()).toBe(
      'You chat here with players you follow each other. Find your friends and play together.',
    );
    expect(await byTestId(page, 'add-friend').count()).toBe(0);
    await byTestId(page, 'empty-find').click();
    await byTestId(page, 'find-input').fill('@Sample_C');
    await byTestId(page, 'find-go').click();
    await hashIs(page, '#/user/sample_c');
    await byTestId(page, 'kunye').waitFor();

    // With conversations, the header's add-friend button opens the same sheet.
    await open(page, '#/messages');
    await byTestId(page, 'add-friend').click();
    await byTestId(page, 'find-sheet').waitFor();
  });

  it('is worked by keyboard: search, then the chat field and send', async () => {
    const page = await newPage();
    await open(page, '#/messages');
    await byTestId(page, 'conv').first().waitFor();
    await tabTo(page, 'conv-search');
    await page.keyboard.type('sample a');
    await page.waitForFunction(() => document.querySelectorAll('[data-testid="conv"]').length === 1);
    await tabTo(page, 'conv');
    await page.keyboard.press('Enter');
    await page.locator('[data-testid="msg"]').first().waitFor();
    await tabTo(page, 'chat-input');
    await page.keyboard.type('By keyboard');
    await tabTo(page, 'chat-send');
    await page.keyboard.press('Enter');
    await passAgeGate(page);
    await page.locator('.bubble.me', { hasText: 'By keyboard' }).waitFor();
  });
});

describe('profiles', () => {
  it('follows to mutual, then messages; unfollows back', async () => {
    const page = await newPage();
    await open(page, '#/user/sample_c');
    await byTestId(page, 'kunye').waitFor();
    expect(await byTestId(page, 'user-title').textContent()).toBe('Sample C');
    const follow = byTestId(page, 'user-follow');
    expect([await follow.textContent(), await byTestId(page, 'user-followers').textContent()]).toEqual(['Follow', '77']);
    expect(await byTestId(page, 'user-message').isDisabled()).toBe(true);
    expect(await byTestId(page, 'user-note').textContent()).toBe('You can message players you follow each other with.');

    await follow.click();
    await page.locator('[data-testid="user-follow"]', { hasText: 'Following' }).waitFor();
    expect(await byTestId(page, 'user-followers').textContent()).toBe('78');
    expect(await byTestId(page, 'user-note').textContent()).toBe('');
    await byTestId(page, 'user-message').click();
    await passAgeGate(page);
    await hashIs(page, '#/messages/c-sample_c');
    await byTestId(page, 'chat-empty').waitFor();

    await go(page, '#/user/sample_c');
    await page.locator('[data-testid="user-follow"]', { hasText: 'Following' }).click();
    await page.locator('[data-testid="user-follow"]', { hasText: 'Follow' }).waitFor();
    expect(await byTestId(page, 'user-message').isDisabled()).toBe(true);
    // The empty conversation names the peer's handle instead of a last text.
    await go(page, '#/messages');
    expect(await page.locator('[data-handle="sample_c"] .last').textContent()).toBe('@sample_c');
  });

  it('shows the hero card, games and clips, shares the profile, and blocks from the more menu', async () => {
    const page = await newPage();
    await open(page, '#/user/sample_a');
    await byTestId(page, 'kunye').waitFor();
    expect(await page.locator('.kunye-title').textContent()).toBe('Puzzle queen');
    expect(await page.locator('.kunye-since').textContent()).toMatch(/^Playing since \w{3} \d{4}$/);
    expect(await byTestId(page, 'user-game').count()).toBe(3);
    expect(await byTestId(page, 'user-clip').count()).toBeGreaterThan(0);
    await byTestId(page, 'user-share').click();
    await toast(page, 'Link copied').waitFor();
    expect(await page.evaluate(() => navigator.clipboard.readText())).toMatch(/\/u\/sample_a$/);

    await byTestId(page, 'user-clip').first().click();
    await page.waitForFunction(() => location.hash.startsWith('#/watch/'));
    await page.goBack();
    await byTestId(page, 'kunye').waitFor();

    await page.locator('.tab-head [data-testid="more"]').click();
    await byTestId(page, 'more-block').click();
    await byTestId(page, 'block-sheet-yes').click();
    await hashIs(page, '#/hero');
    await go(page, '#/user/sample_a');
    await page.locator('[data-testid="empty"]', { hasText: 'No player with that name' }).waitFor();
  });

  it('sends the own handle to the hero tab without a history entry, and tells an unknown player apart from a failure', async () => {
    const page = await newPage();
    await open(page, '#/');
    const before = await page.evaluate(() => history.length);
    await go(page, '#/user/player_4821');
    await hashIs(page, '#/hero');
    expect(await page.evaluate(() => history.length)).toBe(before + 1);

    await go(page, '#/user/nobody_here');
    await page.locator('[data-testid="empty"]', { hasText: 'No player with that name' }).waitFor();
    expect(await byTestId(page, 'user-title').textContent()).toBe('@nobody_here');
    await open(page, '#/user/sample_b', '&mockFail=profile');
    await byTestId(page, 'retry').waitFor();
  });
});

describe('notifications', () => {
  it('groups the rows, reports them seen without waiting, and shows them seen on the next visit', async () => {
    const page = await newPage();
    await open(page, '#/notifications');
    await page.locator('.hx-n').first().waitFor();
    expect(await texts(page, '.hx-nh')).toEqual(['Today', 'This week']);
    expect(await attrs(page, '.hx-n', 'data-kind')).toEqual(['message', 'follow', 'daily_reward', 'game_ready']);
    expect(await texts(page, '.hx-n b')).toEqual(['sample_a wrote to you', 'sample_c followed you', 'Daily chest is ready', 'Your game is ready']);
    expect(await attrs(page, '.hx-n', 'href')).toEqual(['#/messages', null, '#/missions/daily', '#/play/sky-dash?from=share']);
    expect(await page.locator('.hx-n.unseen').count()).toBe(4);
    // The follow row has the follow-back button instead of the time and the dot.
    expect(await page.locator('.hx-n[data-kind="follow"] .qx-dot, .hx-n[data-kind="follow"] .when').count()).toBe(0);
    expect(await page.locator('.hx-n .qx-dot').count()).toBe(3);
    await page.waitForFunction(() => JSON.parse(localStorage.getItem('fyx.mock.p4b') ?? '{}').notifSeen?.length === 4);

    await page.reload();
    await page.locator('.hx-n').first().waitFor();
    expect(await page.locator('.hx-n.unseen').count()).toBe(0);
  });

  it('marks all read at once and follows back; a failed follow-back can be tried again', async () => {
    const page = await newPage();
    await open(page, '#/notifications', '&mockFail=follow');
    await page.locator('.hx-n').first().waitFor();
    await tabTo(page, 'read-all');
    await page.keyboard.press('Enter');
    expect(await page.locator('.hx-n.unseen, .hx-n .qx-dot').count()).toBe(0);
    await tabTo(page, 'notif-follow');
    await page.keyboard.press('Enter');
    await toast(page, 'Something went wrong. Try again.').waitFor();
    expect(await byTestId(page, 'notif-follow').isEnabled()).toBe(true);

    await open(page, '#/notifications');
    const follow = byTestId(page, 'notif-follow');
    await follow.click();
    await page.locator('[data-testid="notif-follow"][disabled]', { hasText: 'Following' }).waitFor();
    expect(await follow.getAttribute('class')).not.toContain('primary');
    expect((await stored(page)).follows.sample_c).toBe(true);
  });

  it('shows the design rows, the empty list and the error with a retry', async () => {
    const page = await newPage();
    await open(page, '#/notifications', '&fixture=design');
    await page.locator('.hx-n').first().waitFor();
    expect(await attrs(page, '.hx-n', 'data-kind')).toEqual([
      'game_review', 'game_ready', 'follow', 'clip_review', 'daily_reward', 'message', 'marketing', 'marketing',
    ]);
    expect(await texts(page, '.hx-n b')).not.toContainEqual(expect.stringMatching(/^notif\./));
    expect(await page.locator('.hx-n[data-kind="game_review"] img.game').count()).toBe(1);
    expect(await page.locator('.hx-n[data-kind="daily_reward"] small').textContent()).toBe('Streak: day 5 · tomorrow is bigger');

    await open(page, '#/notifications', '&mockEmpty=notifications');
    await page.locator('[data-testid="empty"]', { hasText: 'Nothing new.' }).waitFor();
    await open(page, '#/notifications', '&mockFail=notifications');
    await byTestId(page, 'retry').waitFor();
  });
});

/** A file for a picker: a name, a type and some bytes. */
const file = (name: string, mimeType: string, bytes = 2048) => ({ name, mimeType, buffer: Buffer.alloc(bytes, 1) });
const zipPack = () => file('my-game.zip', 'application/zip', 1_200_000);
const pngIcon = () => file('icon.png', 'image/png');

/** An owned game as the service keeps it, with the given review facts. */
const ownedGame = (slug: string, title: string, extra: Record<string, unknown>) => ({
  slug,
  kind: 'uploaded',
  title: { en: title },
  description: { en: `${title} on FYX.` },
  category: 'arcade',
  tags: [],
  ageRating: '13+',
  orientation: 'portrait',
  iconUrl: null,
  verified: false,
  owner: { handle: 'player_4821', displayName: 'You', heroId: 'knight' },
  stats: { plays: 0, players: 0 },
  madeWithAi: false,
  status: 'private',
  currentVersion: { n: 1, findings: [], test: { passed: true, errors: [], shots: [] }, review: { state: 'pending' } },
  approvedVersionN: null,
  privatePlayUrl: null,
  ...extra,
});

async function openPublish(page: Page, query = ''): Promise<void> {
  await open(page, '#/publish', query);
  await page.locator('[data-testid="my-games"]:not([aria-busy])').waitFor();
}

describe('publish', () => {
  it('names what is missing, refuses bad files, uploads in three steps, sends for review and offers a new version', async () => {
    const page = await newPage();
    const nextChooser = fileChoosers(page);
    await openPublish(page);
    await byTestId(page, 'no-games').waitFor();
    const status = byTestId(page, 'pub-status');
    await byTestId(page, 'pub-go').click();
    expect(await status.textContent()).toBe('Still missing: title, game zip, icon, category');

    // The file pickers open by keyboard.
    await tabTo(page, 'pick-pack');
    await page.keyboard.press('Enter');
    await (await nextChooser()).setFiles(file('my-game.rar', 'application/vnd.rar'));
    await toast(page, 'That file type is not supported.').waitFor();
    expect(await byTestId(page, 'pack-name').textContent()).toBe('No file picked');
    await byTestId(page, 'pub-pack').setInputFiles(zipPack());
    expect(await byTestId(page, 'pack-name').textContent()).toBe('my-game.zip (1.2 MB)');
    await byTestId(page, 'pub-icon').setInputFiles(pngIcon());
    await byTestId(page, 'pub-cat').selectOption('arcade');
    await byTestId(page, 'pub-title').fill('   ');
    await byTestId(page, 'pub-go').click();
    expect(await status.textContent()).toBe('Still missing: title');
    await byTestId(page, 'pub-title').fill('');
    await byTestId(page, 'pub-title').focus();
    await page.keyboard.insertText('y'.repeat(41));
    expect(await byTestId(page, 'pub-title').inputValue()).toHaveLength(40);

    await byTestId(page, 'pub-title').fill('My Game');
    await status.evaluate((el) => {
      const seen: string[] = [];
      new MutationObserver(() => seen.push(el.textContent ?? '')).observe(el, { childList: true, characterData: true, subtree: true });
      Reflect.set(window, '__steps', seen);
    });
    await byTestId(page, 'pub-go').click();
    await passAgeGate(page);
    await page.locator('.qx-ach', { hasText: 'Game uploaded' }).waitFor();
    expect(await page.evaluate(() => Reflect.get(window, '__steps'))).toEqual(
      expect.arrayContaining(['Uploading the icon...', 'Uploading the game...', 'Checking the game...', 'Game uploaded']),
    );
    const row = page.locator('.owner-game[data-slug="my-game"]');
    await row.waitFor();
    expect(await byTestId(page, 'pack-name').textContent()).toBe('No file picked');

    await row.locator('[data-testid="submit-game"]').click();
    await toast(page, 'Sent for review').waitFor();
    await page.locator('.owner-game[data-slug="my-game"][data-status="in_review"]').waitFor();
    expect(await row.locator('.mk-chip').getAttribute('class')).toBe('mk-chip tone-wait');
    expect(await row.locator('[data-testid="submit-game"]').count()).toBe(0);

    await row.locator('[data-testid="update-game"]').click();
    await page.locator('.pub-badge', { hasText: 'New version of My Game' }).waitFor();
    expect(await byTestId(page, 'pub-title').inputValue()).toBe('My Game');
    expect(await byTestId(page, 'pub-go').textContent()).toContain('Upload new version');
    await byTestId(page, 'pub-new-instead').click();
    await page.locator('.pub-badge', { hasText: 'Upload a new game' }).waitFor();
    expect(await byTestId(page, 'pub-title').inputValue()).toBe('');
  });

  it('shows findings and failed tests, and keeps files and fields when the upload is refused', async () => {
    const failing = ownedGame('broken-run', 'Broken Run', {
      currentVersion: {
        n: 2,
        findings: [{ rule: 'a', severity: 'warn', detail: 'one' }, { rule: 'b', severity: 'info', detail: 'two' }],
        test: { passed: false, errors: ['No start event', 'Crashed at load', 'Third error'], shots: [] },
        review: { state: 'pending', note: 'Please add sound' },
      },
    });
    const page = await newPage({ account: { games: [failing] } });
    await openPublish(page, '&mockFail=uploadComplete');
    const row = page.locator('.owner-game[data-slug="broken-run"]');
    expect(await row.locator('small').allTextContents()).toEqual(['Please add sound', '2 things to check', 'No start event; Crashed at load']);
    expect(await row.locator('[data-testid="submit-game"]').count()).toBe(0);

    await byTestId(page, 'pub-pack').setInputFiles(zipPack());
    await byTestId(page, 'pub-icon').setInputFiles(pngIcon());
    await byTestId(page, 'pub-title').fill('Second try');
    await byTestId(page, 'pub-cat').selectOption('puzzle');
    await byTestId(page, 'pub-go').click();
    await passAgeGate(page);
    await page.locator('[data-testid="pub-status"]', { hasText: 'Something went wrong. Try again.' }).waitFor();
    expect(await byTestId(page, 'pack-name').textContent()).toBe('my-game.zip (1.2 MB)');
    expect(await byTestId(page, 'icon-name').textContent()).toContain('icon.png');
    expect(await byTestId(page, 'pub-title').inputValue()).toBe('Second try');
    expect(await byTestId(page, 'pub-go').isEnabled()).toBe(true);
  });
});

describe.each<Theme>(['dark', 'light'])('in the %s theme', (theme) => {
  it('has no serious accessibility finding on the list, chat, profile, notifications and publish', async () => {
    const page = await newPage({ theme });
    await open(page, '#/messages');
    await byTestId(page, 'conv').first().waitFor();
    await look(page, 'messages-list', '#app');
    await go(page, '#/messages/c-sample_a');
    await page.locator('[data-testid="msg"]').first().waitFor();
    await look(page, 'messages-chat', '#app');
    await go(page, '#/user/sample_a');
    await byTestId(page, 'kunye').waitFor();
    await look(page, 'profile', '#app');
    await go(page, '#/notifications');
    await page.locator('.hx-n').first().waitFor();
    await look(page, 'notifications', '#app');
    await go(page, '#/publish');
    await page.locator('[data-testid="my-games"]:not([aria-busy])').waitFor();
    await look(page, 'publish', '#app');
    await open(page, '#/messages', '&mockEmpty=conversations');
    await page.locator('.hx-empty').waitFor();
    await look(page, 'messages-empty', '#app');
  }, 120_000);
});
