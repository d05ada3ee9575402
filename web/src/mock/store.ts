// The gem store: packs, the first-purchase multiplier, checkout and store purchases.
import type { GemPack, PurchaseGrant } from '../contract';
import { ageGate, commit, nextId, notFound } from './commit';
import type { MockContext } from './context';
import { addGems } from './gems';
import { FIRST_PURCHASE_MULTIPLIER, gemPacks } from './offers';
import type { AccountState } from './state';
import type { OperationGroup } from './types';

function packOf(ctx: MockContext, packId: string): GemPack {
  ageGate(ctx);
  const pack = gemPacks.find((candidate) => candidate.id === packId);
  if (!pack) throw notFound('no such pack');
  return pack;
}

/** Grants a pack, multiplied once by the first-purchase bonus; answers the bonus gems. */
function buy(state: AccountState, pack: GemPack): number {
  const bonus = state.wallet.firstPurchaseBonus ? pack.gems * (FIRST_PURCHASE_MULTIPLIER - 1) : 0;
  addGems(state.wallet, pack.gems + bonus, 'paid');
  state.wallet.firstPurchaseBonus = false;
  return bonus;
}

type StoreOperation = 'gemPacks' | 'checkoutUrl' | 'iapApple' | 'iapGoogle' | 'iapRestore';

export function storeOperations(ctx: MockContext): OperationGroup<StoreOperation> {
  const storePurchase = async (productId: string): Promise<PurchaseGrant> => {
    const pack = packOf(ctx, productId);
    return commit(ctx, (state) => {
      const bonusGems = buy(state, pack);
      return {
        purchaseId: nextId(state, 'pu'),
        productId,
        gems: pack.gems,
        bonusGems,
        status: 'granted',
        wallet: { ...state.wallet },
      };
    });
  };
  return {
    gemPacks: async () => ({ packs: gemPacks.map((pack) => ({ ...pack })), firstPurchaseMultiplier: FIRST_PURCHASE_MULTIPLIER }),
    // No checkout page: the purchase completes at once and the store shows it as paid.
    checkoutUrl: async (packId) => {
      const pack = packOf(ctx, packId);
      commit(ctx, (state) => buy(state, pack));
      return `#/store?paid=${encodeURIComponent(packId)}`;
    },
    iapApple: async (productId) => storePurchase(productId),
    iapGoogle: async (productId) => storePurchase(productId),
    iapRestore: async () => [],
  };
}
