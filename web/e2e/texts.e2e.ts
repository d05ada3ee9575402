// Every language's button texts against the room their buttons have in the smallest window
// (480 px wide), measured in Chromium with the client's own fonts and style rules; and the
// screens with the most buttons, looked at in German, Russian and Japanese.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { en } from '../src/i18n/en';
import { supportedLanguages, type LanguageTag } from '../src/i18n/languages';
import { layered } from '../src/i18n/layers';
import { pluralRulesFor, pluralText, type StringTable } from '../src/i18n/text';
import { tr } from '../src/i18n/tr';
import { gemPacks } from '../src/mock/offers';
import { formatPrice } from '../src/screens/store/prices';
import { useHarness } from './harness';
import { startupRewardsTaken } from './startup';
import { refuseWebGL } from './webgl.mjs';

const harnessOf = useHarness();
const shots = join(import.meta.dirname, '../test-results/texts');
mkdirSync(shots, { recursive: true });

// A screen body keeps 16 px on each side: a wide button spans the rest, a pair splits it around an 8 px gap;
// a form panel (make, publish, clip) pads 16 px inside a 2 px border. The make form's go button stands below
// its panel, in 448 px; here it is held to the panel's room, and further down it is measured where it stands.
const room = { wide: 448, half: 220, panel: 412 } as const;
type Room = keyof typeof room;

// Texts shown on buttons and the room each button has at 480 px.
const buttonTexts: Readonly<Record<string, Room>> = {
  'make.makeIt': 'panel', 'make.goFree': 'panel', 'make.go': 'panel', 'make.publish': 'wide', 'make.toPetek': 'wide',
  'make.again': 'wide', 'game.backHome': 'wide', 'game.retry': 'wide', 'offline.retry': 'wide', 'common.retry': 'wide',
  'publish.go': 'panel', 'publish.goUpdate': 'panel', 'publish.newInstead': 'wide', 'clip.go': 'panel', 'clip.upload': 'wide',
  'report.send': 'wide', 'delete.go': 'wide', 'store.restore': 'wide', 'missions.chestOpen': 'wide', 'signin.play': 'wide',
  'signin.apple': 'wide', 'signin.google': 'wide', 'edit.reset': 'wide', 'social.find': 'wide', 'tab.settings': 'wide',
  'make.edit': 'half', 'make.play': 'half', 'result.replay': 'half', 'result.share': 'half', 'block.ok': 'half',
  'block.undo': 'half', 'common.cancel': 'half', 'common.save': 'half', 'common.continue': 'half', 'common.later': 'half',
  'discover.follow': 'half', 'discover.playThis': 'half', 'invite.button': 'half', 'reward.claim': 'half', 'hero.choose': 'half',
};

// The make button joins the missing-gems count and the way to the store into one label.
const gemCounts = [1, 3, 5, 21, 120];

interface Label {
  id: string;
  lang: LanguageTag;
  text: string;
  width: number;
}

function tableOf(tag: LanguageTag): StringTable {
  if (tag === 'en') return en;
  if (tag === 'tr') return tr;
  return layered(tag);
}

/** The make button's label while gems are missing: the count's form, then the way to the store. */
function needGemsLabel(table: StringTable, tag: LanguageTag, n: number): string {
  const need = pluralText(table, en, pluralRulesFor(tag), 'make.needGems', n).replace('{n}', String(n));
  return `${need} ${table['make.getGems']}`;
}

function labelsOf(tag: LanguageTag): Label[] {
  const table = tableOf(tag);
  const labels = Object.entries(buttonTexts).map(([key, kind]) => ({ id: `${tag} ${key}`, lang: tag, text: table[key]!, width: room[kind] }));
  for (const n of gemCounts) {
    labels.push({ id: `${tag} make.needGems+getGems (${n})`, lang: tag, text: needGemsLabel(table, tag, n), width: room.panel });
  }
  return labels;
}

describe('button texts at 480 px', () => {
  it('fit their buttons in every language', async () => {
    for (const key of Object.keys(buttonTexts)) expect(key in en, key).toBe(true);
    const page = await harnessOf().newPage({ width: 480, height: 640 });
    await harnessOf().openKit(page);
    const labels = supportedLanguages.flatMap(labelsOf);
    const overflowing = await page.evaluate(async (all: Label[]) => {
      const stage = document.createElement('div');
      document.body.append(stage);
      const measured = all.map((label) => {
        const button = document.createElement('button');
        button.className = 'qx-btn primary';
        button.lang = label.lang;
        button.style.width = `${label.width}px`;
        button.style.whiteSpace = 'nowrap';
        const text = document.createElement('span');
        text.textContent = label.text;
        button.append(text);
        stage.append(button);
        return { label, button, text };
      });
      // The display font is fetched on first use; measure only once every face in use has arrived.
      await Promise.all(measured.map(({ button, label }) => document.fonts.load(getComputedStyle(button).font, label.text)));
      await document.fonts.ready;
      return measured
        .map(({ label, button, text }) => {
          const style = getComputedStyle(button);
          const inner = button.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
          return { id: label.id, text: label.text, needs: Math.ceil(text.getBoundingClientRect().width), has: inner };
        })
        .filter((row) => row.needs > row.has);
    }, labels);
    expect(overflowing).toEqual([]);
  });
});

// The screens' own buttons, measured where they stand. A screen body at 480 px is 448 px wide
// (16 px each side); each room below is worked out from the screen's style sheet, and the element
// it is worked out from (`basis`) is checked to have that width, so a changed style shows here.
const rowInner = (row: number, picture: number) => row - 2 * 2 - 2 * 12 - (picture > 0 ? picture + 12 : 0);
const screenRoom = {
  // store.css: three pack columns around 12 px gaps; a pack pads 8 px inside a 2 px border, the buy button fills it.
  buy: (448 - 2 * 12) / 3 - 2 * 8 - 2 * 2,
  // The notes column spans the body and holds the restore link on a line of its own.
  body: 448,
  // make.css: the two mode buttons split the make panel's 412 px (16 px padding, 2 px border) around a 12 px gap.
  mode: (412 - 12) / 2,
  // make.css: the go button spans the foot of the form, outside the panel.
  go: 448,
  // forms.css and make.css: the clip and publish forms are panels that pad 16 px inside a 2 px border.
  panel: 412,
  // An assumption, as nothing caps them: a button at the end of a list row (qx-item: 12 px padding,
  // 2 px border, 12 px gaps) takes at most half of what the row leaves after its picture, so the
  // title beside it keeps the other half. Mission rows are 444 px in the sheet with a 44 px icon;
  // honeycomb rows 448 px with a 40 px icon; the invite row has no picture.
  claim: (rowInner(444, 44) - 12) / 2,
  remove: (rowInner(448, 40) - 12) / 2,
  invite: (rowInner(448, 0) - 12) / 2,
} as const;

/** A screen's route after "#/". */
type Screen = 'store' | 'make' | 'missions' | 'missions/daily' | 'settings' | 'publish' | 'clip' | 'notifications';

interface PlacedButton {
  screen: Screen;
  /** The button. */
  button: string;
  /** The element inside the button that carries the text; the button itself when absent. */
  label?: string;
  room: number;
  /** An element whose width at 480 px is the one the room is worked out from. */
  basis: [selector: string, width: number];
  texts: (table: StringTable, tag: LanguageTag) => string[];
}

const keys =
  (...names: string[]) =>
  (table: StringTable) =>
    names.map((name) => table[name]!);

const placedButtons: PlacedButton[] = [
  {
    screen: 'store',
    button: '.st-buy',
    room: screenRoom.buy,
    basis: ['.st-buy', screenRoom.buy],
    texts: (_table, tag) => gemPacks.map((pack) => formatPrice(pack.priceUsdCents, tag)),
  },
  { screen: 'store', button: '.st-restore', room: screenRoom.body, basis: ['.st-notes', screenRoom.body], texts: keys('store.restore') },
  { screen: 'make', button: '.mk-mode', label: 'b', room: screenRoom.mode, basis: ['.mk-mode', screenRoom.mode], texts: keys('make.fast', 'make.ultra') },
  {
    screen: 'make',
    button: '.mk-go',
    room: screenRoom.go,
    basis: ['.mk-go', screenRoom.go],
    texts: (table, tag) => [table['make.makeIt']!, ...gemCounts.map((n) => needGemsLabel(table, tag, n))],
  },
  { screen: 'missions', button: '.ms-claim', room: screenRoom.claim, basis: ['.ms-row', 444], texts: keys('reward.claim') },
  { screen: 'settings', button: '[data-testid^="remove-"]', room: screenRoom.remove, basis: ['.petek-row', 448], texts: keys('edit.remove') },
  { screen: 'settings', button: '[data-testid="petek-reset"]', label: 'span:not(.ico)', room: 448, basis: ['[data-testid="petek-reset"]', 448], texts: keys('edit.reset') },
  { screen: 'settings', button: '[data-testid="invite"]', label: 'span:not(.ico)', room: screenRoom.invite, basis: ['.setting-row', 448], texts: keys('invite.button') },
  { screen: 'settings', button: '[data-testid="delete-account"]', label: 'span:not(.ico)', room: 448, basis: ['[data-testid="delete-account"]', 448], texts: keys('delete.open') },
  { screen: 'publish', button: '[data-testid="pub-go"]', label: 'span:not(.ico)', room: screenRoom.panel, basis: ['[data-testid="pub-go"]', screenRoom.panel], texts: keys('publish.go', 'publish.goUpdate') },
  { screen: 'clip', button: '[data-testid="clip-go"]', label: 'span:not(.ico)', room: screenRoom.panel, basis: ['[data-testid="clip-go"]', screenRoom.panel], texts: keys('clip.go') },
  { screen: 'clip', button: '[data-testid="pick-clip"]', label: 'span:not(.ico)', room: screenRoom.panel, basis: ['.clip-file-row', screenRoom.panel], texts: keys('clip.pick') },
];

/** What shows that a screen has drawn its buttons. */
const screenReady: Readonly<Record<Screen, string>> = {
  store: '.st-buy',
  make: '.mk-go',
  missions: '.ms-claim',
  'missions/daily': '[data-testid="chest-card"]',
  settings: '[data-testid="invite"]',
  publish: '[data-testid="pub-go"]',
  clip: '[data-testid="clip-go"]',
  notifications: '[data-testid="read-all"]',
};

/** A screen header whose title shares its line with a text action: both must show whole. */
interface SharedHeader {
  screen: Screen;
  action: string;
  texts: (table: StringTable) => [title: string, action: string];
}

const sharedHeaders: SharedHeader[] = [
  { screen: 'notifications', action: '[data-testid="read-all"]', texts: (table) => [table['notif.title']!, table['notif.readAll']!] },
];

/** The header titles cut short (or actions broken over two lines) by the given texts. */
async function cutHeaders(page: Page, rows: { id: string; lang: LanguageTag; action: string; title: string; text: string }[]): Promise<string[]> {
  return page.evaluate(async (all) => {
    const cut: string[] = [];
    for (const row of all) {
      const action = document.querySelector<HTMLElement>(row.action)!;
      const header = action.closest('header')!;
      const title = header.querySelector<HTMLElement>('.title')!;
      const saved = [title.textContent, action.textContent];
      header.lang = row.lang;
      title.textContent = row.title;
      action.textContent = row.text;
      await document.fonts.load(getComputedStyle(title).font, row.title);
      await document.fonts.load(getComputedStyle(action).font, row.text);
      const lineHeight = parseFloat(getComputedStyle(action).lineHeight) || 24;
      if (title.scrollWidth > title.clientWidth || action.clientHeight > lineHeight * 1.5) cut.push(`${row.id}: ${row.title} | ${row.text}`);
      [title.textContent, action.textContent] = saved;
      header.removeAttribute('lang');
    }
    return cut;
  }, rows);
}

interface Placed {
  id: string;
  button: string;
  label: string | null;
  room: number;
  lang: LanguageTag;
  text: string;
}

/** Puts each text into its button at the given width and returns those that do not fit on one line. */
async function overflowingInPlace(page: Page, placed: Placed[]): Promise<{ id: string; text: string; needs: number; has: number }[]> {
  return page.evaluate(async (all: Placed[]) => {
    const rows = [];
    for (const item of all) {
      const button = document.querySelector<HTMLElement>(item.button)!;
      const label = item.label ? button.querySelector<HTMLElement>(item.label)! : button;
      const saved = { text: label.textContent, style: button.getAttribute('style'), lang: button.lang };
      button.style.width = `${item.room}px`;
      button.style.flex = 'none';
      label.style.whiteSpace = 'nowrap';
      button.lang = item.lang;
      label.textContent = item.text;
      // The face a text needs is fetched on first use; measure once it has arrived.
      await document.fonts.load(getComputedStyle(label).font, item.text);
      await document.fonts.ready;
      const style = getComputedStyle(button);
      const range = document.createRange();
      range.selectNodeContents(label);
      let needs = range.getBoundingClientRect().width;
      if (label !== button && style.flexDirection !== 'column') {
        // An icon beside the text takes its share of the line.
        const gap = parseFloat(style.columnGap) || 0;
        for (const other of button.children) {
          if (other === label || getComputedStyle(other).position === 'absolute') continue;
          needs += other.getBoundingClientRect().width + gap;
        }
      }
      const has = button.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
      rows.push({ id: item.id, text: item.text, needs: Math.ceil(needs), has });
      label.textContent = saved.text;
      label.style.whiteSpace = '';
      button.lang = saved.lang;
      if (saved.style === null) button.removeAttribute('style');
      else button.setAttribute('style', saved.style);
    }
    return rows.filter((row) => row.needs > row.has);
  }, placed);
}

/** The width of the first element that matches, as drawn. */
const drawnWidth = (page: Page, selector: string) =>
  page.locator(selector).first().evaluate((el) => Math.round(el.getBoundingClientRect().width * 100) / 100);

/**
 * Screenshots of a whole screen: it scrolls inside its own layer, so one shot per screenful
 * (at most five), each overlapping the last by a fifth. The flat honeycomb behind scrolls too.
 */
async function shootScreenfuls(page: Page, name: string): Promise<void> {
  const screenfuls = await page.evaluate(() => {
    const scrollers = [...document.querySelectorAll<HTMLElement>('#app *')].filter(
      (el) => el.scrollHeight > el.clientHeight + 4 && /auto|scroll/.test(getComputedStyle(el).overflowY) && !el.closest('.petek-fallback'),
    );
    const scroller = scrollers.sort((a, b) => b.scrollHeight - a.scrollHeight)[0];
    Reflect.set(window, '__lookScroller', scroller ?? null);
    return scroller ? Math.min(5, 1 + Math.ceil((scroller.scrollHeight - scroller.clientHeight) / (scroller.clientHeight * 0.8))) : 1;
  });
  for (let index = 0; index < screenfuls; index++) {
    await page.evaluate((at) => {
      const scroller = Reflect.get(window, '__lookScroller') as HTMLElement | null;
      if (scroller) scroller.scrollTop = at * scroller.clientHeight * 0.8;
    }, index);
    await page.screenshot({ path: join(shots, `${name}-${index + 1}.png`) });
  }
}

type Theme = 'dark' | 'light';

interface Look {
  tag: LanguageTag;
  theme: Theme;
  size: [width: number, height: number];
}

// German, Russian and Japanese at the smallest window; German, the longest, also in the light theme and wide.
const looks: readonly Look[] = [
  { tag: 'de', theme: 'dark', size: [480, 640] },
  { tag: 'de', theme: 'dark', size: [1280, 800] },
  { tag: 'de', theme: 'light', size: [1280, 800] },
  { tag: 'de', theme: 'light', size: [480, 640] },
  { tag: 'ru', theme: 'dark', size: [480, 640] },
  { tag: 'ja', theme: 'dark', size: [480, 640] },
];
const shotScreens: readonly Screen[] = ['store', 'make', 'missions', 'missions/daily', 'settings'];
const measuredScreens: readonly Screen[] = ['store', 'make', 'missions', 'settings', 'publish', 'clip', 'notifications'];

describe('the screens at 480 px', () => {
  it('keep every language on their buttons and headers, and are looked at in German, Russian and Japanese', async () => {
    const page = await harnessOf().newPage({ width: 480, height: 640, reducedMotion: 'reduce', init: [refuseWebGL, startupRewardsTaken] });
    let loaded: string | null = null;
    const openScreen = async (screen: Screen, tag: LanguageTag, theme: Theme = 'dark') => {
      if (loaded === `${tag}-${theme}`) {
        await page.evaluate((id) => (location.hash = `#/${id}`), screen);
      } else {
        if (loaded !== null) {
          await page.evaluate(([locale, look]) => {
            localStorage.setItem('fyx.locale', locale);
            localStorage.setItem('fyx.theme', look);
          }, [tag, theme]);
        }
        // A new query loads the page afresh with the stored choices; between screens only the hash changes.
        loaded = `${tag}-${theme}`;
        await harnessOf().openClient(page, `/?mock&look=${loaded}#/${screen}`);
      }
      await page.locator(screenReady[screen]).first().waitFor();
      // A layered language arrives with its own module, after the first paint.
      await page.waitForFunction((value) => document.documentElement.lang === value, tag);
    };

    const overflowing = [];
    for (const screen of measuredScreens) {
      await openScreen(screen, 'en');
      const buttons = placedButtons.filter((placed) => placed.screen === screen);
      for (const { basis } of buttons) expect(await drawnWidth(page, basis[0]), basis[0]).toBeCloseTo(basis[1], 1);
      const placed = buttons.flatMap(({ button, label, room, texts }) =>
        supportedLanguages.flatMap((tag) =>
          texts(tableOf(tag), tag).map((text) => ({ id: `${tag} ${screen} ${button}`, button, label: label ?? null, room, lang: tag, text })),
        ),
      );
      overflowing.push(...(await overflowingInPlace(page, placed)));
      const headers = sharedHeaders.filter((header) => header.screen === screen);
      const rows = headers.flatMap(({ action, texts }) =>
        supportedLanguages.map((tag) => {
          const [title, text] = texts(tableOf(tag));
          return { id: `${tag} ${screen} header`, lang: tag, action, title, text };
        }),
      );
      overflowing.push(...(await cutHeaders(page, rows)));
    }
    expect(overflowing).toEqual([]);

    for (const { tag, theme, size } of looks) {
      await page.setViewportSize({ width: size[0], height: size[1] });
      for (const screen of shotScreens) {
        await openScreen(screen, tag, theme);
        await shootScreenfuls(page, `${screen.replace('/', '-')}-${tag}-${theme}-${size.join('x')}`);
      }
    }
  });
});
