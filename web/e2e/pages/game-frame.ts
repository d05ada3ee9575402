// Test page: mounts one game frame with the real bridge, handlers and simulated backend, and
// exposes the state a test checks as `window.frameTest`.
import { platformHooks } from '../../src/base/hooks';
import type { BridgeHost } from '../../src/game/bridge';
import { buildInitContext, playerRecord } from '../../src/game/context';
import { createGameHandlers } from '../../src/game/handlers';
import { layoutRecord } from '../../src/game/layout';
import { GameFrameRefused, mountGame, type GameMount } from '../../src/game/mount';
import { GameStorage } from '../../src/game/storage';
import { createSimulatedApi } from '../../src/mock';

const { packsOrigin } = (await (await fetch('/dev-config.json')).json()) as { packsOrigin: string };
const api = createSimulatedApi({ packsOrigin });
const stage = document.getElementById('stage')!;
const back = document.getElementById('back')!;
const failure = document.getElementById('failure')!;

const state = {
  packsOrigin,
  sessions: 0,
  bootTimeouts: 0,
  kills: [] as string[],
  errors: [] as string[],
  skor: [] as number[],
  quits: 0,
  warnings: [] as string[],
  vibrations: [] as number[],
};
let mount: GameMount | null = null;
let finishShare: ((shared: boolean) => void) | null = null;

interface MountRequest {
  pack?: string;
  query?: string;
  url?: string;
  gameOrigin?: string;
  slug?: string;
  sdk?: boolean;
  bootTimeoutMs?: number;
  skorIntervalMs?: number;
}

function start(request: MountRequest): 'mounted' | 'refused' {
  const slug = request.slug ?? request.pack ?? 'game';
  const url = request.url ?? `${packsOrigin}/${request.pack}/index.html${request.query ?? ''}`;
  const storage = GameStorage.open(slug);
  const { handlers, notifications } = createGameHandlers({
    api,
    launch: { slug },
    storage,
    callbacks: {
      player: () => playerRecord(`p_${slug}`, 'en'),
      onQuit: () => void (state.quits += 1),
      // A share sheet the test closes when it wants to.
      share: () => new Promise<boolean>((resolve) => (finishShare = resolve)),
      vibrate: (ms) => void state.vibrations.push(ms),
      warn: (_tag, message) => void state.warnings.push(String(message)),
    },
  });
  try {
    mount = mountGame({
      container: stage,
      slug,
      build: '1',
      kind: 'made',
      url,
      gameOrigin: request.gameOrigin ?? packsOrigin,
      sdk: request.sdk ?? true,
      bootTimeoutMs: request.bootTimeoutMs ?? 8000,
      session: {
        init: () =>
          buildInitContext({
            game: { slug, build: '1', kind: 'made' },
            caps: { storage: 1, share: 1, haptics: 1, leaderboards: 1, skor: 1 },
            playerId: `p_${slug}`,
            locale: 'en',
            layout: layoutRecord(mount!.iframe, back),
            reducedMotion: false,
            colorScheme: 'dark',
            platform: 'web',
            storage: storage.snapshot(),
            source: 'test',
            startedAt: Date.now(),
          }),
        handlers,
        notifications,
        onSkor: (seconds) => void state.skor.push(seconds),
        ...(request.skorIntervalMs ? { skorIntervalMs: request.skorIntervalMs } : {}),
        onKill: (reason) => void state.kills.push(reason),
        onError: (error, where) => void state.errors.push(`${where}: ${String(error)}`),
      },
      onSession: () => void (state.sessions += 1),
      onBootTimeout: () => void (state.bootTimeouts += 1),
    });
    return 'mounted';
  } catch (error) {
    if (!(error instanceof GameFrameRefused)) throw error;
    failure.hidden = false;
    return 'refused';
  }
}

const session = (): BridgeHost | null => mount?.session ?? null;

Object.assign(window, {
  frameTest: {
    state,
    hooks: platformHooks,
    start,
    session,
    frameCount: () => document.querySelectorAll('iframe').length,
    frameAttributes: () => {
      const frame = document.querySelector('iframe');
      return frame && Object.fromEntries([...frame.attributes].map((attribute) => [attribute.name, attribute.value]));
    },
    finishShare: (shared: boolean) => finishShare?.(shared),
    background: () => void session()?.pause('background'),
    foreground: () => session()?.resume(),
    close: () => mount?.close(),
    kill: (reason: string) => mount?.kill(reason),
  },
});
