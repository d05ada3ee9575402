// Claiming the daily chest: the claim with the player's time zone and local date, then the
// wallet. A chest another device or a double tap opened first is no error to the player.
import { isApiError } from '../../api/errors';
import type { RewardGrant } from '../../contract';
import { t } from '../../i18n';
import type { ShellContext } from '../../router/registry';
import { localDateString } from '../../ui/format';
import { showToast } from '../../ui/sheet';

export type RewardContext = Pick<ShellContext, 'api' | 'refreshWallet' | 'toast'>;

export interface ClaimOutcome {
  ok: boolean;
  granted: RewardGrant[];
}

/** The browser's IANA time zone; "UTC" when it names none. */
export function browserTimeZone(): string {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone || 'UTC';
  } catch {
    return 'UTC';
  }
}

export async function claimDaily(ctx: RewardContext, now: Date = new Date()): Promise<ClaimOutcome> {
  let granted: RewardGrant[];
  try {
    ({ granted } = await ctx.api.claimDaily(browserTimeZone(), localDateString(now)));
  } catch (error) {
    if (!isApiError(error, 'ALREADY_CLAIMED')) showToast(t('common.error'));
    return { ok: false, granted: [] };
  }
  await ctx.refreshWallet();
  return { ok: true, granted };
}
