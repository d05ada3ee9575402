// The simulated service's fixed offers: the daily reward ladder, the gem packs
// and the make prices.
import type { GemPack, RewardGrant, RewardLadder } from '../contract';
import { settings } from '../base/settings';

const STORE_PRODUCT_PREFIX = settings.storeProductPrefix;

export const FIRST_PURCHASE_MULTIPLIER = 2;

export const makePrices = { hizli: 200, ultra: 2000 } as const;

const ladderDay = (day: number): RewardGrant[] => {
  switch (day) {
    case 7:
      return [{ type: 'item', itemId: 'mount_unicorn' }];
    case 14:
      return [{ type: 'gems', amount: 100 }, { type: 'item', itemId: 'cape_hero' }];
    case 30:
      return [{ type: 'item', itemId: 'mount_gold_dragon' }];
    default:
      return [{ type: 'coins', amount: day % 7 === 0 ? 250 : 100 }];
  }
};

export const rewardLadder: RewardLadder = {
  version: 1,
  days: Array.from({ length: 30 }, (_, i) => ladderDay(i + 1)),
  firstOpen: [{ type: 'coins', amount: 500 }, { type: 'hero_choice' }],
  missedDay: 'reset',
  afterLast: 'restart',
  duplicateCoins: 250,
};

const pack = (gems: number, priceUsdCents: number, bonusPct: number, badge: GemPack['badge'] = null): GemPack => ({
  id: `${STORE_PRODUCT_PREFIX}.gems_${gems}`,
  gems,
  priceUsdCents,
  bonusPct,
  badge,
});

export const gemPacks: readonly GemPack[] = [
  pack(100, 99, 0),
  pack(200, 199, 0),
  pack(550, 499, 10, 'popular'),
  pack(1100, 999, 10),
  pack(2300, 1999, 15),
  pack(6000, 4999, 20, 'best_value'),
];
