// The game frame and its bridge: what the game run builds a running game from.
export { BridgeHost, type BridgeHostOptions, type HandlerContext, type InitContextBase, type AwaitOutcome } from './bridge';
export { FyxError, ERROR_CODES, fromApiError, type FyxErrorCode, type ErrorRecord } from './errors';
export { buildInitContext, newSessionId, playerRecord, type InitContextInput, type PlayerRecord } from './context';
export { createGameHandlers, browserCallbacks, type GameCallbacks, type GameHandlers, type GameApi } from './handlers';
export { layoutRecord, probeSafeArea, chromeInsets, type LayoutRecord } from './layout';
export { mountGame, GameFrameRefused, newNonce, type GameMount, type MountOptions } from './mount';
export { PlayMeter } from './meter';
export { GameStorage, gameStorageKey } from './storage';
