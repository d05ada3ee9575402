import { parseDesktopInfo, parseSteamTicket, type DesktopInfo } from './desktop-records';
import { errorCode, withTimeout } from './plugins';
import { BRIDGE_GLOBAL, type ShellBridge, type Unlisten } from './shell-bridge';

/** The only route texts the page applies, whatever their source. */
export const ROUTE_PATTERN = /^#\/(?:[a-z]+(?:\/[A-Za-z0-9_-]{1,64})?)?$/;

const INFO_TIMEOUT_MS = 5000;
const ROUTE_TIMEOUT_MS = 3000;
const TICKET_TIMEOUT_MS = 15000;
const RELEASE_TIMEOUT_MS = 5000;
// Start-up waits no longer than this for Steam; a slower sign-in finishes in the background.
const STEAM_RACE_MS = 8000;

export type PlatformSignInResult = 'already' | 'signed-in';
export type SignInOutcome = 'no-steam' | 'guest' | PlatformSignInResult;

/** The part of the Platform API client that the Steam sign-in needs. */
export interface SteamSignInApi {
  platformSignIn: (provider: 'steam', fields: { ticket: string }) => Promise<PlatformSignInResult>;
}

const doNothing: Unlisten = () => {};

function isShellBridge(value: unknown): value is ShellBridge {
  if (typeof value !== 'object' || value === null || !('core' in value) || !('event' in value)) return false;
  const { core, event } = value;
  return (
    typeof core === 'object' && core !== null && 'invoke' in core && typeof core.invoke === 'function' &&
    typeof event === 'object' && event !== null && 'listen' in event && typeof event.listen === 'function'
  );
}

export function findBridge(global: object = globalThis): ShellBridge | undefined {
  const candidate: unknown = Reflect.get(global, BRIDGE_GLOBAL);
  return isShellBridge(candidate) ? candidate : undefined;
}

export async function readDesktopInfo(bridge: ShellBridge | undefined): Promise<DesktopInfo | null> {
  if (!bridge) return null;
  return parseDesktopInfo(await withTimeout(() => bridge.core.invoke('fyx_desktop_info'), null, INFO_TIMEOUT_MS));
}

/**
 * Hands routes from the shell to `onRoute`: the one waiting since before the
 * page listened, then every "fyx-route" event.
 */
export async function listenRoutes(onRoute: (route: string) => void, bridge: ShellBridge | undefined): Promise<Unlisten> {
  if (!bridge) return doNothing;
  const accept = (value: unknown): void => {
    if (typeof value === 'string' && ROUTE_PATTERN.test(value)) onRoute(value);
  };
  const takeRoute = () => withTimeout(() => bridge.core.invoke('fyx_take_route'), null, ROUTE_TIMEOUT_MS);

  // Listening first: a route handed over between a first take and the listening would
  // otherwise be announced to nobody and wait, unapplied, until a reload.
  const unlisten = await withTimeout(
    () =>
      bridge.event.listen('fyx-route', (event) => {
        accept(event.payload);
        // The shell also kept this route as pending; take it so a reload does not apply it again.
        void takeRoute();
      }),
    doNothing,
    ROUTE_TIMEOUT_MS,
  );
  accept(await takeRoute());
  return typeof unlisten === 'function' ? unlisten : doNothing;
}

export async function steamSignIn(api: SteamSignInApi, bridge: ShellBridge | undefined): Promise<SignInOutcome> {
  if (!bridge) return 'no-steam';
  const info = await readDesktopInfo(bridge);
  if (info?.steam !== true) return 'no-steam';

  const held = parseSteamTicket(await withTimeout(() => bridge.core.invoke('fyx_steam_ticket'), null, TICKET_TIMEOUT_MS));
  if (!held) return 'guest';
  try {
    return await api.platformSignIn('steam', { ticket: held.ticket });
  } catch (err) {
    console.warn('[desktop] steam sign-in failed, staying a guest', errorCode(err));
    return 'guest';
  } finally {
    // Released only once the server is done with it, whatever the answer.
    void withTimeout(() => bridge.core.invoke('fyx_steam_ticket_done', { id: held.id }), undefined, RELEASE_TIMEOUT_MS);
  }
}

function canSignIn(api: Partial<SteamSignInApi>): api is SteamSignInApi {
  return typeof api.platformSignIn === 'function';
}

function applyRoute(route: string): void {
  try {
    location.hash = route;
  } catch {
    // A hash the page refuses leaves the current route in place.
  }
}

/**
 * Desktop part of the client start-up: Steam sign-in (bounded in time), then
 * the deep-link route hand-off, which is not awaited.
 */
export async function desktopStartup(api: Partial<SteamSignInApi>): Promise<SignInOutcome> {
  const bridge = findBridge();
  if (!bridge) return 'no-steam';
  // Without platform sign-in (the simulated backend) deep links must still arrive.
  const outcome: SignInOutcome = canSignIn(api)
    ? await withTimeout(() => steamSignIn(api, bridge), 'guest', STEAM_RACE_MS)
    : 'no-steam';
  void listenRoutes(applyRoute, bridge);
  return outcome;
}
