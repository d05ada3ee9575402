import { describe, expect, it } from 'vitest';
import type { GameCard, GameCategory } from '../../src/contract';
import { featuredGames } from '../../src/screens/discover/categories';

const game = (slug: string, verified: boolean): GameCard => ({ slug, title: slug, iconUrl: null, category: 'arcade', kind: 'studio', verified });
const category = (id: GameCategory['id'], ...games: GameCard[]): GameCategory => ({ id, games });

describe('featuredGames', () => {
  it.each([
    ['none verified', [category('arcade', game('a', false)), category('puzzle', game('b', false))], []],
    ['verified ones across categories, in order', [category('arcade', game('a', false), game('b', true)), category('puzzle', game('c', true))], ['b', 'c']],
    ['a game in two categories once', [category('arcade', game('a', true)), category('puzzle', game('a', true), game('c', true))], ['a', 'c']],
    ['at most two', [category('arcade', game('a', true), game('b', true), game('c', true))], ['a', 'b']],
    ['no categories', [], []],
  ] as const)('%s', (_case, categories, slugs) => {
    expect(featuredGames(categories as unknown as GameCategory[]).map((g) => g.slug)).toEqual(slugs);
  });
});
