// Optional behaviour that platform code adds and the core consults when present. Empty at start.

/** A game that plays without a connection. */
export interface DownloadedGame {
  slug: string;
  title: string;
  iconUrl?: string | null;
}

export interface PlatformHooks {
  /** Games playable offline, listed by the offline overlay. */
  downloadedGames?: readonly DownloadedGame[];
  /** Called once the player has left a game. */
  afterGame?: () => unknown;
  /** Extra SDK request handlers of one game. */
  gameHandlers?: (slug: string) => Record<string, (payload: unknown) => unknown> | undefined;
  /** Shows a rewarded ad for a placement. */
  platformRewarded?: (placement: string) => Promise<unknown>;
  /** Asks for permission to send push notifications. */
  requestPush?: () => Promise<unknown>;
  /** An identity token of an external sign-in provider. */
  oauthIdToken?: (provider: 'apple' | 'google') => Promise<string | { idToken: string; nonce?: string } | null>;
}

export const platformHooks: PlatformHooks = {};
