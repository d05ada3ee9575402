// Invitations: one fixed code on the platform origin.
import type { OperationGroup } from './types';

/** The platform origin build setting; invite links point there. */
const PLATFORM_ORIGIN = (String(import.meta.env.VITE_PLATFORM_ORIGIN ?? '') || 'https://fyx.example').replace(/\/+$/, '');
const INVITE_CODE = 'AXS2D1G';

export function inviteOperations(): OperationGroup<'invite' | 'redeemInvite'> {
  return {
    invite: async () => ({ code: INVITE_CODE, url: `${PLATFORM_ORIGIN}/i/${INVITE_CODE}`, redeemed: 0 }),
    redeemInvite: async () => {},
  };
}
