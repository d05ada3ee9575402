// Invitations: one fixed code on the platform origin.
import { settings } from '../base/settings';
import type { OperationGroup } from './types';

const PLATFORM_ORIGIN = settings.platformOrigin;
const INVITE_CODE = 'AXS2D1G';

export function inviteOperations(): OperationGroup<'invite' | 'redeemInvite'> {
  return {
    invite: async () => ({ code: INVITE_CODE, url: `${PLATFORM_ORIGIN}/i/${INVITE_CODE}`, redeemed: 0 }),
    redeemInvite: async () => {},
  };
}
