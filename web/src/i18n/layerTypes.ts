// The shapes of the translation tables, apart from the module that layers them over English.
import type { LayeredLanguage } from './languages';
import type { StringTable } from './text';

/** One text per layered language, in the order of `layeredLanguages`. */
export type Columns = readonly [string, string, string, string, string, string, string, string];
export type ColumnTable = Readonly<Record<string, Columns>>;
export type LanguageMap = Readonly<Record<LayeredLanguage, StringTable>>;
