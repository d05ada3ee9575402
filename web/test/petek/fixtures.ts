import { createSafeStorage, type KeyStore } from '../../src/base/storage';
import type { GameCard, PetekView } from '../../src/contract';
import { memoryBacking } from '../support/doubles';

export const card = (slug: string): GameCard => ({
  slug,
  title: slug.toUpperCase(),
  iconUrl: null,
  category: 'arcade',
  kind: 'studio',
  verified: true,
});

export const pool = (...slugs: string[]): GameCard[] => slugs.map(card);

/** A server view with the given slug in each slot. */
export const view = (version: number, cells: Record<number, string>): PetekView => ({
  version,
  cells: Object.entries(cells).map(([slot, slug]) => ({ slot: Number(slot), kind: 'game', game: card(slug) })),
});

/** A key store over a plain map, as the page's local storage would hold it. */
export function memoryStore(initial: Record<string, string> = {}): { store: KeyStore; data: Map<string, string> } {
  const backing = memoryBacking(initial);
  return { store: createSafeStorage(() => backing), data: backing.items };
}
