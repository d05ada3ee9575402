import { describe, expect, it } from 'vitest';
import { gameCard } from '../../src/contract';
import { sampleCatalog } from '../../src/petek/catalog';

describe('sampleCatalog', () => {
  it('holds eleven distinct games from popularity 100 down to 50 in steps of 5', () => {
    expect(sampleCatalog.map((game) => game.popularity)).toEqual([100, 95, 90, 85, 80, 75, 70, 65, 60, 55, 50]);
    expect(new Set(sampleCatalog.map((game) => game.card.slug)).size).toBe(11);
  });

  it('has cards of the contract with built-in artwork', () => {
    for (const { card, coverUrl } of sampleCatalog) {
      // The icons are the client's own assets, addressed by path on the page's origin.
      expect(gameCard.omit({ iconUrl: true }).safeParse(card).success).toBe(true);
      expect(card.iconUrl).toMatch(/^\/.+\.webp$/);
      expect(coverUrl).toMatch(/^\/.+\.webp$/);
    }
  });

  it('gives the three playable samples a local pack named by their slug, the most popular first', () => {
    const packed = sampleCatalog.filter((game) => game.pack !== undefined);
    expect(packed.map((game) => [game.card.slug, game.pack])).toEqual([
      ['sky-dash', 'sky-dash'],
      ['bubble-pop', 'bubble-pop'],
      ['block-tower', 'block-tower'],
    ]);
  });
});
