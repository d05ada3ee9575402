import type { CapabilityName, GameKind, Orientation } from '../contract';
import { pickLocalized } from './localized';
import type { Res } from './types';

/** What the game screen needs to start a game. */
export interface LaunchInfo {
  slug: string;
  title: string;
  kind: GameKind;
  orientation: Orientation;
  iconUrl: string | null;
  packUrl: string;
  /** The game's own origin, which its frame is served from and its messages must come from. */
  gameOrigin: string;
  build: string;
  sdk: boolean;
  caps: Partial<Record<CapabilityName, number>>;
  playerId: string;
  /** The audience of the game's own server for player tokens, when its manifest names one. */
  tokenAudience?: string;
}

export function launchInfo(slug: string, launch: Res<'gameLaunch'>, locale: string): LaunchInfo {
  const { game } = launch;
  return {
    slug,
    title: pickLocalized(game.title, locale),
    kind: game.kind,
    orientation: game.orientation,
    iconUrl: game.iconUrl,
    packUrl: launch.packUrl,
    gameOrigin: new URL(launch.packUrl).origin,
    build: launch.build,
    sdk: Boolean(launch.manifest.sdk),
    caps: launch.caps,
    playerId: launch.playerId,
    ...(launch.manifest.server ? { tokenAudience: launch.manifest.server.tokenAudience } : {}),
  };
}
