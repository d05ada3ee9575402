// Wallet moves. Gems are always paid plus free, so every move goes through here.
import { ApiError } from '../api/errors';
import type { RewardGrant, WalletView } from '../contract';

export function addGems(wallet: WalletView, amount: number, bucket: 'paid' | 'free'): void {
  if (bucket === 'paid') wallet.gemsPaid += amount;
  else wallet.gemsFree += amount;
  wallet.gems = wallet.gemsPaid + wallet.gemsFree;
}

/** Spends free gems first, then paid ones; too few gems raise INSUFFICIENT_FUNDS. */
export function chargeGems(wallet: WalletView, amount: number): void {
  if (wallet.gemsPaid + wallet.gemsFree < amount) throw new ApiError('INSUFFICIENT_FUNDS', 'not enough Gems', 402);
  const fromFree = Math.min(wallet.gemsFree, amount);
  wallet.gemsFree -= fromFree;
  wallet.gemsPaid -= amount - fromFree;
  wallet.gems = wallet.gemsPaid + wallet.gemsFree;
}

/** Coins and free gems of a reward; items are the caller's. */
export function grantReward(wallet: WalletView, grant: RewardGrant): void {
  if (grant.type === 'coins') wallet.coins += grant.amount;
  else if (grant.type === 'gems') addGems(wallet, grant.amount, 'free');
}
