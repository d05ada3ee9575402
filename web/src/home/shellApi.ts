import type { PlatformApi } from '../api/http';

/** The Platform API operations the home shell itself calls. */
export type ShellApi = Pick<
  PlatformApi,
  'wallet' | 'petek' | 'games' | 'putPetek' | 'resetPetek' | 'dailyClaimable' | 'eventActive' | 'ping' | 'redeemInvite'
> & { bootstrap?: () => Promise<void> };
