/** A string table: dotted keys to texts with "{name}" placeholders. */
export type StringTable = Readonly<Record<string, string>>;

export type TextParams = Readonly<Record<string, string | number>>;

const placeholder = /\{([A-Za-z0-9_]+)\}/g;

export function lookup(table: StringTable, key: string): string | undefined {
  return Object.hasOwn(table, key) ? table[key] : undefined;
}

/** The placeholder names of a text, in order of appearance. */
export function placeholders(text: string): string[] {
  return [...text.matchAll(placeholder)].map((match) => match[1]!);
}

/** Fills the placeholders that params name; others stay as written so a missing value is visible. */
export function interpolate(text: string, params?: TextParams): string {
  if (params === undefined) return text;
  return text.replace(placeholder, (written, name: string) =>
    Object.hasOwn(params, name) ? String(params[name]) : written,
  );
}

/** Plural rules for a tag; a tag the runtime rejects gets the English rules. */
export function pluralRulesFor(tag: string): Intl.PluralRules {
  try {
    return new Intl.PluralRules(tag);
  } catch {
    return new Intl.PluralRules('en');
  }
}

/** The uninterpolated text of a plural family for a count. */
export function pluralText(
  table: StringTable,
  english: StringTable,
  rules: Intl.PluralRules,
  base: string,
  n: number,
): string {
  return (
    lookup(table, `${base}.${rules.select(n)}`) ??
    lookup(table, `${base}.other`) ??
    lookup(english, `${base}.other`) ??
    base
  );
}
