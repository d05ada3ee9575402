import type { HttpApi } from '../api/http';
import type { PetekEditReq, PetekView } from '../contract';
import type { PlacementHint } from '../petek/controller';
import type { AccountState } from './state';

/** Members only the HTTP client has (session set-up, push and rewarded ads). */
type HttpOnly = 'bootstrap' | 'platformSignIn' | 'adoptSession' | 'pushToken' | 'adStart' | 'adComplete' | 'adRedeem';

export type OperationName = Exclude<keyof HttpApi, HttpOnly>;

/** The client surface; the simulated honeycomb edit also takes the placement hint. */
export type Operations = Omit<Pick<HttpApi, OperationName>, 'putPetek'> & {
  putPetek(edit: PetekEditReq, hint?: PlacementHint): Promise<PetekView>;
};

/** One group of operations, typed by the client surface. */
export type OperationGroup<K extends OperationName> = Pick<Operations, K>;

export type SimulatedApi = Operations & {
  /** Honeycomb and account back to their defaults; saves and leaderboards stay. */
  reset(): void;
  /** The live account state, for debugging. */
  _state(): AccountState;
};
