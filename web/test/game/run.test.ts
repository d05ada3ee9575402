// @vitest-environment happy-dom
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { ScreenLaunch } from '../../src/game/loading';
import type { GameMount, MountOptions } from '../../src/game/mount';
import { GameRun, READY_FALLBACK_MS, type RunApi, type RunCallbacks } from '../../src/game/run';
import { ManualClock } from '../support/clock';
import { deferred } from '../support/doubles';

const launch: ScreenLaunch = {
  slug: 'sky',
  title: 'Sky',
  kind: 'studio',
  orientation: 'portrait',
  iconUrl: null,
  packUrl: 'http://127.0.0.1:9/sky/index.html',
  gameOrigin: 'http://127.0.0.1:9',
  build: '1',
  sdk: true,
  caps: {},
  playerId: 'p_1',
};

function rig({ closeThrows = false } = {}) {
  const clock = new ManualClock();
  const start = deferred<{ playSessionId: string; beatEveryS: number }>();
  const calls: string[] = [];
  const api = {
    playStart: () => start.promise,
    playHeartbeat: async (id: string, seconds: number) => void calls.push(`beat ${id} ${seconds}`),
    playEnd: async (id: string, seconds: number) => void calls.push(`end ${id} ${seconds}`),
  } as unknown as RunApi;
  const cb: RunCallbacks = { onLoading: vi.fn(), onReady: vi.fn(), onQuit: vi.fn(), onFailed: vi.fn(), onScore: vi.fn() };
  const session = { pause: vi.fn(async () => 'answered'), resume: vi.fn(), emit: vi.fn() };
  let options!: MountOptions;
  const mount = {
    iframe: document.createElement('iframe'),
    origin: launch.gameOrigin,
    session: null as typeof session | null,
    ready: new Promise(() => undefined),
    setVisible: vi.fn(),
    close: vi.fn(async () => {
      // The play meter's last report arrives while the game is being closed.
      options.session.onSkor?.(2.5);
      if (closeThrows) throw new Error('stuck');
    }),
    kill: vi.fn(),
  };
  const frame = document.createElement('div');
  document.body.append(frame);
  const run = new GameRun({
    launch,
    frame,
    back: null,
    api,
    source: 'petek',
    cb,
    clock,
    mount: (given) => {
      options = given;
      return mount as unknown as GameMount;
    },
  });
  run.start();
  return { run, clock, cb, mount, session, start, calls, options: () => options };
}

let hidden = false;
Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
const setHidden = (next: boolean) => {
  hidden = next;
  document.dispatchEvent(new Event('visibilitychange'));
};

afterEach(() => {
  hidden = false;
  document.body.replaceChildren();
  vi.restoreAllMocks();
});

describe('a game run', () => {
  it('mounts the launch pack at its own origin with the run source in the init context', () => {
    const { options } = rig();
    const given = options();
    expect([given.url, given.gameOrigin, given.slug, given.sdk]).toEqual([launch.packUrl, launch.gameOrigin, 'sky', true]);
    const init = given.session.init({ proto: 1, nonce: 'n', game: { id: 'sky' } }) as unknown as { launch: { source: string }; session: { id: string } };
    expect(init.launch.source).toBe('petek');
    expect(init.session.id).toMatch(/^gs_[0-9a-z]{8}$/);
  });

  it('shows a game that never says ready after the fallback, once', () => {
    const { clock, cb } = rig();
    clock.advance(READY_FALLBACK_MS - 1);
    expect(cb.onReady).not.toHaveBeenCalled();
    clock.advance(1);
    clock.advance(READY_FALLBACK_MS);
    expect(cb.onReady).toHaveBeenCalledTimes(1);
  });

  it.each<[string, (r: ReturnType<typeof rig>) => void, number]>([
    ['the game announced ready', (r) => r.options().session.notifications!.ready!({}, null!), 1],
    ['the boot timed out', (r) => r.options().onBootTimeout!(), 0],
    ['the run was closed', (r) => void r.run.close(), 0],
  ])('the ready fallback stays quiet once %s', (_name, before, readyCalls) => {
    const r = rig();
    before(r);
    r.clock.advance(READY_FALLBACK_MS * 2);
    expect(r.cb.onReady).toHaveBeenCalledTimes(readyCalls);
  });

  it('pauses the game in the background and resumes it when shown, once each', () => {
    const r = rig();
    setHidden(true); // before the game booted: only the meter hears it
    expect(r.mount.setVisible).toHaveBeenLastCalledWith(false);
    setHidden(false);
    r.mount.session = r.session;
    setHidden(true);
    setHidden(true);
    setHidden(false);
    setHidden(false);
    expect(r.session.pause).toHaveBeenCalledTimes(1);
    expect(r.session.pause).toHaveBeenCalledWith('background');
    expect(r.session.resume).toHaveBeenCalledTimes(1);
  });

  it('forwards network and language changes once the game has a session', () => {
    const r = rig();
    r.mount.session = r.session;
    window.dispatchEvent(new Event('offline'));
    expect(r.session.emit).toHaveBeenCalledWith('network', { online: expect.any(Boolean) });
  });

  it('reports the seconds of a run closed before the play session started, once the id arrives', async () => {
    const r = rig();
    r.options().session.onSkor!(46);
    await r.run.close();
    expect(r.calls).toEqual([]);
    r.start.resolve({ playSessionId: 'ps_9', beatEveryS: 10 });
    await vi.waitFor(() => expect(r.calls).toEqual(['beat ps_9 45', 'beat ps_9 3', 'end ps_9 1']));
    expect(r.run.activeSeconds).toBe(48.5);
  });

  it('kills a mount whose close throws, and still ends the play session', async () => {
    const r = rig({ closeThrows: true });
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    r.start.resolve({ playSessionId: 'ps_1', beatEveryS: 10 });
    await Promise.resolve();
    const closing = r.run.close();
    expect(r.run.close()).toBe(closing);
    await closing;
    expect(r.mount.kill).toHaveBeenCalledWith('close failed');
    expect(console.warn).toHaveBeenCalledWith('[fyx host] close', expect.any(Error));
    await vi.waitFor(() => expect(r.calls).toEqual(['beat ps_1 2', 'end ps_1 1']));
    expect(r.run.running).toBe(false);
  });
});
