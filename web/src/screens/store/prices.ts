// Price and pack display rules of the gem store. No DOM here.
import type { GemPack, WalletView } from '../../contract';

const dollars = (cents: number): number => cents / 100;

/** US dollars in the locale's currency style; "$4.99" when the locale is not accepted. */
export function formatUsdPrice(cents: number, locale: string): string {
  try {
    return new Intl.NumberFormat(locale, { style: 'currency', currency: 'USD' }).format(dollars(cents));
  } catch {
    return `$${dollars(cents).toFixed(2)}`;
  }
}

/** Turkish players read "4,99 $"; everyone else the locale's dollar style. */
export function formatPrice(cents: number, locale: string): string {
  if (locale.split('-')[0]?.toLowerCase() !== 'tr') return formatUsdPrice(cents, locale);
  const amount = new Intl.NumberFormat('tr', { minimumFractionDigits: 2, maximumFractionDigits: 2 }).format(dollars(cents));
  return `${amount} $`;
}

/** The gems a pack gives this player: twice as many while the first-purchase bonus holds. */
export const firstPurchaseTotal = (pack: Pick<GemPack, 'gems'>, wallet: Pick<WalletView, 'firstPurchaseBonus'>): number =>
  wallet.firstPurchaseBonus ? pack.gems * 2 : pack.gems;

const GEM_WIDTHS_PX = [33, 37, 42, 45, 48, 51] as const;

/** The gem picture grows with the pack's place in the list; later packs keep the last width. */
export const gemWidth = (index: number): number => GEM_WIDTHS_PX[Math.min(index, GEM_WIDTHS_PX.length - 1)]!;

/** "buy-100" for the pack "<prefix>.gems_100". */
export const buyTestId = (pack: Pick<GemPack, 'id'>): string => `buy-${pack.id.slice(pack.id.lastIndexOf('_') + 1)}`;
