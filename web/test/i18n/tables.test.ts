import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { en } from '../../src/i18n/en';
import { layeredLanguages, type LanguageTag } from '../../src/i18n/languages';
import { layered, layerSources } from '../../src/i18n/layers';
import { placeholders, pluralRulesFor, type StringTable } from '../../src/i18n/text';
import { tr } from '../../src/i18n/tr';

const namespaceCounts: Record<string, number> = {
  app: 1, splash: 1, a11y: 1, toast: 1, user: 1, nav: 5, quest: 3, top: 5, petek: 9, game: 15,
  rotate: 6, offline: 5, edit: 20, tab: 10, common: 13, messages: 13, social: 14, hero: 27, kunye: 11,
  store: 22, discover: 16, age: 4, report: 20, block: 8, cat: 19, notif: 28, photo: 5, file: 4,
  delete: 10, settings: 3, account: 2, invite: 4, reward: 15, missions: 14, mission: 4, make: 77,
  publish: 36, clip: 21, time: 5, result: 10, signin: 10,
};

const alwaysEnglish = [
  'app.name', 'discover.verified', 'hero.heroName', 'kunye.skor', 'kunye.skorShort', 'make.ultra',
  'nav.hero', 'nav.play', 'quest.daily', 'quest.events', 'quest.missions', 'report.reason.spam',
  'reward.coins', 'reward.gems', 'splash.alt', 'tab.hero.title', 'top.coins', 'top.gems',
];

// Counted texts: the 490 keys of the first table had two families; the six below were plain texts
// that read "1 more Gems", so each became a family of its own.
const countFamilies = [
  'petek.plays', 'edit.playedTimes', 'make.needGems', 'store.thanksSub', 'store.restored', 'publish.findings',
  'game.tipAchievements', 'delete.forfeit',
];
const russianOnly = countFamilies.flatMap((family) => [`${family}.few`, `${family}.many`]);

const englishKeys = Object.keys(en);
// A family is known by its "one" form ("report.reason.other" is a plain key).
const pluralFamilies = englishKeys.filter((key) => key.endsWith('.one')).map((key) => key.slice(0, -4));

function englishTextOf(key: string): string {
  return (en as StringTable)[key.replace(/\.(few|many)$/, '.other')]!;
}

/** Categories a language's rules give for whole counts; each needs its own form. */
function countCategories(tag: LanguageTag): Set<string> {
  const rules = pluralRulesFor(tag);
  return new Set(Array.from({ length: 1001 }, (_, n) => rules.select(n)));
}

function expectSoundTranslations(table: StringTable, tag: LanguageTag): void {
  for (const [key, text] of Object.entries(table)) {
    expect(text.trim(), `${tag} ${key}`).not.toBe('');
    expect(new Set(placeholders(text)), `${tag} ${key}`).toEqual(new Set(placeholders(englishTextOf(key))));
  }
  for (const family of pluralFamilies) {
    for (const category of countCategories(tag)) {
      expect(table[`${family}.${category}`], `${tag} ${family}.${category}`).toBeTruthy();
    }
  }
}

describe('English table', () => {
  it('has its 497 keys in their namespaces', () => {
    const counts: Record<string, number> = {};
    for (const key of englishKeys) {
      const namespace = key.split('.')[0]!;
      counts[namespace] = (counts[namespace] ?? 0) + 1;
    }
    expect(englishKeys).toHaveLength(498);
    expect(counts).toEqual(namespaceCounts);
  });

  it('has exactly the counted families', () => {
    expect(pluralFamilies.sort()).toEqual([...countFamilies].sort());
    for (const family of countFamilies) expect(family in en, family).toBe(false);
  });

  it('has well-formed texts and complete plural families', () => {
    expectSoundTranslations(en, 'en');
  });
});

describe('Turkish table', () => {
  it('translates exactly the English keys', () => {
    expect(Object.keys(tr).sort()).toEqual([...englishKeys].sort());
    expectSoundTranslations(tr, 'tr');
  });
});

describe.each(layeredLanguages)('layered table %s', (tag) => {
  const table = layered(tag);
  const translated = new Set(layerSources(tag).flatMap((source) => Object.keys(source)));

  it('translates all but the fixed English keys', () => {
    const extraForms = tag === 'ru' ? russianOnly : [];
    expect(Object.keys(table).sort()).toEqual([...englishKeys, ...extraForms].sort());
    expect([...translated].filter((key) => key in en)).toHaveLength(480);
    expect(englishKeys.filter((key) => !translated.has(key)).sort()).toEqual([...alwaysEnglish].sort());
    for (const key of alwaysEnglish) expect(table[key]).toBe((en as StringTable)[key]);
  });

  it('keeps placeholders and has every plural form its language uses', () => {
    expectSoundTranslations(table, tag);
  });
});

/** The name of the call whose argument list holds the text at `at`: the innermost open parenthesis before it. */
function enclosingCall(source: string, at: number): string {
  let depth = 0;
  for (let i = at - 1; i >= 0; i -= 1) {
    const char = source[i];
    if (char === ')') depth += 1;
    else if (char === '(' && depth-- === 0) return /[\w$.]*$/.exec(source.slice(0, i))![0];
  }
  return '';
}

describe('counted texts in the code', () => {
  // A family's base is no text of its own: looked up with `t` it shows the bare key.
  it('are looked up with their count', () => {
    const root = fileURLToPath(new URL('../../src/', import.meta.url));
    const files = readdirSync(root, { recursive: true, encoding: 'utf8' }).filter((file) => file.endsWith('.ts') && !file.startsWith('i18n'));
    const calls: string[] = [];
    for (const file of files) {
      const source = readFileSync(join(root, file), 'utf8');
      for (const family of pluralFamilies) {
        for (let at = source.indexOf(`'${family}'`); at >= 0; at = source.indexOf(`'${family}'`, at + 1)) {
          calls.push(`${file} ${family}: ${enclosingCall(source, at)}`);
        }
      }
    }
    expect(calls.length).toBeGreaterThan(0);
    expect(calls.filter((call) => !/: (tn|liveCount)$/.test(call))).toEqual([]);
  });
});
