// The translations module: loaded on demand as its own chunk, so English and Turkish start without it.
import { creatorColumns } from './creatorColumns';
import { en } from './en';
import { layeredLanguages, type LayeredLanguage } from './languages';
import { economyColumns, emptyStateColumns, homeColumns, socialColumns } from './layerColumns';
import { profileTexts, shopTexts } from './layerMaps';
import type { StringTable } from './text';
import type { ColumnTable } from './layerTypes';


function column(table: ColumnTable, tag: LayeredLanguage): StringTable {
  const index = layeredLanguages.indexOf(tag);
  const texts: Record<string, string> = {};
  for (const [key, row] of Object.entries(table)) {
    if (row[index]) texts[key] = row[index];
  }
  return texts;
}

/** The translated entries of a language, in merge order: a later source wins. */
export function layerSources(tag: LayeredLanguage): StringTable[] {
  return [
    ...[homeColumns, socialColumns, economyColumns, emptyStateColumns, creatorColumns].map((table) =>
      column(table, tag),
    ),
    profileTexts[tag],
    shopTexts[tag],
  ];
}

/** The full table of a layered language: English underneath, so every key has a text. */
export function layered(tag: LayeredLanguage): StringTable {
  return Object.assign({}, en, ...layerSources(tag));
}
