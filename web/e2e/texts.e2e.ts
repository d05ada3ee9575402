// Every language's button texts against the room their buttons have in the smallest window
// (480 px wide), measured in Chromium with the client's own fonts and style rules.
import { describe, expect, it } from 'vitest';
import { en } from '../src/i18n/en';
import { supportedLanguages, type LanguageTag } from '../src/i18n/languages';
import { layered } from '../src/i18n/layers';
import { pluralRulesFor, pluralText, type StringTable } from '../src/i18n/text';
import { tr } from '../src/i18n/tr';
import { useHarness } from './harness';

const harnessOf = useHarness();

// A screen body keeps 16 px on each side: a wide button spans the rest, a pair splits it around an 8 px gap;
// the make form's buttons sit in a panel with 16 px padding and a 2 px border of its own.
const room = { wide: 448, half: 220, panel: 412 } as const;
type Room = keyof typeof room;

// Texts shown on buttons and the room each button has at 480 px.
const buttonTexts: Readonly<Record<string, Room>> = {
  'make.makeIt': 'panel', 'make.goFree': 'panel', 'make.go': 'panel', 'make.publish': 'wide', 'make.toPetek': 'wide',
  'make.again': 'wide', 'game.backHome': 'wide', 'game.retry': 'wide', 'offline.retry': 'wide', 'common.retry': 'wide',
  'publish.go': 'wide', 'publish.goUpdate': 'wide', 'publish.newInstead': 'wide', 'clip.go': 'wide', 'clip.upload': 'wide',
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

function labelsOf(tag: LanguageTag): Label[] {
  const table = tableOf(tag);
  const labels = Object.entries(buttonTexts).map(([key, kind]) => ({ id: `${tag} ${key}`, lang: tag, text: table[key]!, width: room[kind] }));
  const rules = pluralRulesFor(tag);
  for (const n of gemCounts) {
    const need = pluralText(table, en, rules, 'make.needGems', n).replace('{n}', String(n));
    labels.push({ id: `${tag} make.needGems+getGems (${n})`, lang: tag, text: `${need} ${table['make.getGems']}`, width: room.panel });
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
