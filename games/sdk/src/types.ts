// The game-facing API of the SDK. Games `import type` from here and use the global `FYX` at run time.

export type PauseReason = 'background' | 'ad' | 'purchase' | 'overlay';
export type LogLevel = 'debug' | 'info' | 'warn' | 'error';
export type HapticStyle = 'light' | 'medium' | 'heavy';
export type BoardScope = 'global' | 'daily' | 'weekly';

export interface Insets {
  top: number;
  right: number;
  bottom: number;
  left: number;
}

export interface Layout {
  width: number;
  height: number;
  dpr: number;
  orientation: 'landscape' | 'portrait';
  formFactor: 'phone' | 'tablet' | 'desktop';
  safe: Insets;
  /** The part of the frame covered by the client's own floating controls. */
  chrome: Insets;
}

export interface AudioState {
  muted: boolean;
  volume: number;
}

export interface PlayerInfo {
  id: string;
  name: string;
  hero: { id: string; portraitUrl: string };
  isGuest: boolean;
  ageBand: string;
  locale: string;
}

export interface InitContext {
  env: 'host';
  sdk: { runtime: string; protocol: number };
  session: { id: string; startedAt: number };
  game: { id: string; build: string; kind: 'studio' | 'made' | 'uploaded'; channel: string };
  player: PlayerInfo;
  caps: Record<string, number>;
  locale: string;
  layout: Layout;
  audio: AudioState;
  prefs: { reducedMotion: boolean; haptics: boolean; colorScheme: 'dark' | 'light' };
  device: { platform: string; formFactor: string; tier: string };
  storage: Record<string, string>;
  launch: { source: string };
}

export interface GameEventHandlers {
  pause?(reason: PauseReason): void | Promise<void>;
  resume?(): void;
  suspend?(deadlineMs: number): void | Promise<void>;
  dispose?(): void | Promise<void>;
  audio?(state: AudioState): void;
  layout?(layout: Layout): void;
  network?(online: boolean): void;
  locale?(code: string): void;
  entitlements?(list: unknown[]): void;
}

export interface SaveRecord {
  slot: string;
  rev: number;
  data: string | Uint8Array;
  meta?: unknown;
  updatedAt: number;
}

export interface SaveMeta {
  title?: string;
  progress?: number;
  playtimeSec?: number;
}

export interface ScoreSubmitResult {
  accepted: boolean;
  best: boolean;
  rank: number | null;
}

export interface FyxSession {
  readonly context: InitContext;
  loading(progress: number, label?: string): void;
  ready(): void;
  gameplayStart(): void;
  gameplayStop(): void;
  quit(): void;
  log(level: LogLevel, msg: string): void;
  haptics(style?: HapticStyle): void;
  share(text: string): Promise<{ shared: boolean }>;
  save: {
    load(slot: string): Promise<SaveRecord | null>;
    write(slot: string, data: string | Uint8Array, opts?: { baseRev?: number; meta?: SaveMeta }): Promise<{ rev: number }>;
    flush(): Promise<void>;
  };
  storage: {
    get(key: string): string | null;
    set(key: string, value: string): void;
    remove(key: string): void;
    clear(): void;
  };
  leaderboards: {
    submit(board: string, score: number): Promise<ScoreSubmitResult>;
    top(board: string, opts?: { scope?: BoardScope; n?: number }): Promise<unknown[]>;
  };
  request<T = unknown>(type: string, payload?: unknown): Promise<T>;
  notify(type: string, payload?: unknown): void;
  on(event: string, handler: (payload: unknown) => void): () => void;
}

export interface InitOptions {
  gameId: string;
  handlers?: GameEventHandlers;
}

export interface FyxGlobal {
  init(options: InitOptions): Promise<FyxSession>;
}

export type ErrorCode =
  | 'E_NOT_READY'
  | 'E_UNSUPPORTED'
  | 'E_DENIED'
  | 'E_CANCELLED'
  | 'E_INVALID'
  | 'E_LIMIT'
  | 'E_OFFLINE'
  | 'E_TIMEOUT'
  | 'E_CONFLICT'
  | 'E_BUSY'
  | 'E_VERSION'
  | 'E_INTERNAL';
