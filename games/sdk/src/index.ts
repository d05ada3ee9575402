// The game-side SDK. Built to one classic script (fyx-sdk.js) that defines the global `FYX`;
// games include it before their own script, `import type` from ./types and declare
// `declare const FYX: FyxGlobal` to use it.
import { boot } from './boot';
import { FyxSdkError } from './errors';
import { openSession } from './session';
import type { FyxGlobal, FyxSession } from './types';

let started: Promise<FyxSession> | null = null;

const FYX: FyxGlobal & { FyxSdkError: typeof FyxSdkError } = {
  /** Boots once; later calls get the same session. */
  init(options) {
    started ??= boot().then(({ port, nonce }) => openSession(port, nonce, gameIdOf(options.gameId), options.handlers));
    return started;
  },
  FyxSdkError,
};

/** A made game runs on a sample pack and names itself in the document URL. */
function gameIdOf(fallback: string): string {
  return new URLSearchParams(location.search).get('fyx-game') || fallback;
}

(globalThis as { FYX?: unknown }).FYX = FYX;
