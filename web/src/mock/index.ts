// The simulated backend: the Platform API client's surface answered in the page,
// for design work, screen checks and offline runs.
import { accountOperations } from './account';
import { catalogueOperations } from './catalogue';
import { clipOperations } from './clips';
import { configOperations } from './config';
import { createContext, type MockContext, type SimulatedOptions } from './context';
import { designOverlay, designState } from './design';
import { inject } from './injection';
import { inviteOperations } from './invites';
import { makeOperations } from './make';
import { messageOperations } from './messages';
import { notificationOperations } from './notifications';
import { petekOperations } from './petek';
import { publishOperations } from './publish';
import { rewardOperations } from './rewards';
import { socialOperations } from './social';
import { storeOperations } from './store';
import { playOperations } from './play';
import { defaultState } from './state';
import { PETEK_KEY } from './storage';
import type { SimulatedApi } from './types';
import type { QueryFlags } from '../api/select';

export type { SimulatedOptions } from './context';
export type { MockMem } from './storage';
export type { SimulatedApi } from './types';
export type { SimulatedLaunch } from './play';

/** The operations on the account state; the design overlay replaces some of them. */
const accountPart = (ctx: MockContext) => ({
  ...accountOperations(ctx),
  ...socialOperations(ctx),
  ...clipOperations(ctx),
  ...catalogueOperations(),
  ...messageOperations(ctx),
  ...notificationOperations(ctx),
  ...rewardOperations(ctx),
  ...storeOperations(ctx),
  ...makeOperations(ctx),
  ...publishOperations(ctx),
  ...inviteOperations(),
  ...(ctx.fixture ? designOverlay(ctx) : {}),
});

/** The simulated backend's options that the page query fills. */
export const simulatedOptions = ({ fixture, makeStepMs, fail, empty }: QueryFlags): SimulatedOptions => ({
  fixture,
  ...(makeStepMs === undefined ? {} : { makeStepMs }),
  ...(fail === undefined ? {} : { fail }),
  ...(empty === undefined ? {} : { empty }),
});

export function createSimulatedApi(options: SimulatedOptions = {}): SimulatedApi {
  const ctx = createContext(options, options.fixture ? () => designState((options.now ?? Date.now)()) : undefined);
  const api: SimulatedApi = {
    ...accountPart(ctx),
    ...configOperations(ctx),
    ...petekOperations(ctx),
    ...playOperations(ctx),
    reset() {
      ctx.storage.write(PETEK_KEY, '');
      ctx.state = defaultState();
      ctx.persist();
    },
    _state: () => ctx.state,
  };
  return inject(api, options.fail, options.empty);
}
