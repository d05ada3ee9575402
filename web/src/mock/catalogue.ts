// The catalogue's views: categories, pages of games and a game's public page.
import type { CategoryList, GameCard, GamePublic } from '../contract';
import { sampleCatalog } from '../petek/catalog';
import { notFound } from './commit';
import { catalogCards } from './petek';
import type { OperationGroup } from './types';

/** Groups in order of first appearance. */
export function groupByCategory(cards: readonly GameCard[]): CategoryList {
  const groups = new Map<GameCard['category'], GameCard[]>();
  for (const card of cards) groups.set(card.category, [...(groups.get(card.category) ?? []), card]);
  return { categories: [...groups].map(([id, games]) => ({ id, games })) };
}

function gamePublic(slug: string): GamePublic {
  const game = sampleCatalog.find(({ card }) => card.slug === slug);
  if (!game) throw notFound('no such game');
  const { card } = game;
  return {
    slug: card.slug,
    kind: card.kind,
    title: { en: card.title },
    description: { en: `${card.title} on FYX.` },
    category: card.category,
    tags: [],
    ageRating: '13+',
    orientation: 'portrait',
    iconUrl: card.iconUrl,
    verified: card.verified,
    owner: { handle: 'fyx', displayName: 'FYX', heroId: 'knight' },
    stats: { plays: 1200, players: 640 },
    madeWithAi: false,
  };
}

export function catalogueOperations(): OperationGroup<'categories' | 'gamesPage' | 'gamePublic'> {
  return {
    categories: async () => groupByCategory(catalogCards()),
    gamesPage: async ({ category } = {}) => ({
      items: catalogCards().filter((card) => category === undefined || card.category === category),
      next: null,
    }),
    gamePublic: async (slug) => gamePublic(slug),
  };
}
