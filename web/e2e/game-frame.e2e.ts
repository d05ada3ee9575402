// The game frame and its bridge in Chromium: the client's test page on one loopback origin, the
// test packs on a second (and a third for the nested-frame attack).
import type { Frame, Page } from 'playwright-core';
import { describe, expect, it } from 'vitest';
import { useGameHarness } from './game-harness';

const harness = useGameHarness();

type Reply = { re: string; payload?: any; error?: { code: string; message: string; retryable: boolean; detail?: any } };
type ProbeWindow = Window & {
  probe: {
    request(type: string, payload?: unknown): Promise<Reply>;
    notify(type: string, payload?: unknown): void;
    ack(overrides?: Record<string, unknown>): Promise<Reply>;
    boot(): void;
    nonce: string | null;
    connected: boolean;
    arrived: Array<{ type: string; re?: string; payload?: any }>;
    events(name: string): Array<{ payload: any }>;
  };
};
type TestWindow = Window & {
  frameTest: {
    state: { sessions: number; bootTimeouts: number; skor: number[]; kills: string[]; warnings: string[]; vibrations: number[]; errors: string[] };
    hooks: { gameHandlers?: (slug: string) => Record<string, (payload: unknown) => unknown> };
    start(request: Record<string, unknown>): 'mounted' | 'refused';
    frameCount(): number;
    frameAttributes(): Record<string, string> | null;
    finishShare(shared: boolean): void;
    background(): void;
    foreground(): void;
    close(): Promise<void>;
  };
};

async function started(pack: string, request: Record<string, unknown> = {}): Promise<{ page: Page; frame: Frame }> {
  const page = await harness().newPage();
  await harness().open(page);
  await page.evaluate((r) => (window as unknown as TestWindow).frameTest.start(r), { pack, ...request });
  return { page, frame: await harness().gameFrame(page, pack) };
}

const acked = (frame: Frame) =>
  frame.waitForFunction(() => (window as unknown as ProbeWindow).probe?.arrived.some((m) => m.payload?.env === 'host'));
const request = (frame: Frame, type: string, payload: unknown = {}) =>
  frame.evaluate(([t, p]) => (window as unknown as ProbeWindow).probe.request(t as string, p), [type, payload] as const);

describe('handshake', () => {
  it('mounts a sandboxed frame, hands over the channel with a fresh nonce and acks', async () => {
    const { page, frame } = await started('well-behaved');
    expect(await page.evaluate(() => (window as unknown as TestWindow).frameTest.frameAttributes())).toMatchObject({
      sandbox: 'allow-scripts allow-same-origin allow-pointer-lock',
      allow: 'autoplay; fullscreen; gamepad',
      referrerpolicy: 'no-referrer',
      title: 'well-behaved',
      'data-fyx-game': 'well-behaved',
      src: `${harness().packsOrigin}/well-behaved/index.html`,
    });
    await acked(frame);
    const hello = await frame.evaluate(() => (window as unknown as ProbeWindow).probe.arrived[0]);
    expect(hello).toMatchObject({ type: 'hello', payload: { proto: 1, origin: harness().url } });
    expect(hello!.payload.nonce).toMatch(/^[0-9a-f]{32}$/);
    const context = await frame.evaluate(() => (window as unknown as ProbeWindow).probe.arrived.find((m) => m.payload?.env === 'host')!.payload);
    expect(context).toMatchObject({ env: 'host', game: { id: 'well-behaved', kind: 'made' }, layout: { width: 640, height: 400 } });
    expect(context.session.id).toMatch(/^gs_[0-9a-z]{8}$/);
    // The floating back button covers the frame's top-left corner.
    expect(context.layout.chrome.top).toBeGreaterThan(0);
  });

  it('serves nothing before ack, refuses a wrong ack, then serves', async () => {
    const { frame } = await started('well-behaved', { query: '?ack=manual' });
    await frame.waitForFunction(() => (window as unknown as ProbeWindow).probe.connected);
    expect((await request(frame, 'player.get')).error).toMatchObject({ code: 'E_NOT_READY', message: 'send ack first' });
    const wrong = await frame.evaluate(() => (window as unknown as ProbeWindow).probe.ack({ proto: 2 }));
    expect(wrong.error).toMatchObject({ code: 'E_VERSION', message: 'host speaks protocol 1' });
    expect((await frame.evaluate(() => (window as unknown as ProbeWindow).probe.ack())).payload.env).toBe('host');
    expect((await request(frame, 'player.get')).payload).toMatchObject({ id: 'p_well-behaved', name: 'Player' });
  });
});

describe('attacks', () => {
  it('ignores a boot the page fakes itself', async () => {
    const { page } = await started('never-boots', { bootTimeoutMs: 1500 });
    await page.evaluate(() => window.postMessage({ ch: 'fyx', type: 'boot', proto: 1 }, '*'));
    await page.waitForFunction(() => (window as unknown as TestWindow).frameTest.state.bootTimeouts === 1);
    expect(await page.evaluate(() => (window as unknown as TestWindow).frameTest.state.sessions)).toBe(0);
  });

  it('ignores a boot from a child frame on a third origin', async () => {
    const { page } = await started('nested', { query: `?child=${harness().thirdOrigin}`, bootTimeoutMs: 3000 });
    const child = await (async () => {
      for (let attempt = 0; attempt < 100; attempt += 1) {
        const found = page.frames().find((f) => f.url().startsWith(`${harness().thirdOrigin}/nested/child.html`));
        if (found) return found;
        await page.waitForEvent('framenavigated', { timeout: 5000 });
      }
      throw new Error('no child frame');
    })();
    await child.waitForFunction(() => 'probe' in window);
    await page.waitForFunction(() => (window as unknown as TestWindow).frameTest.state.bootTimeouts === 1);
    expect(await page.evaluate(() => (window as unknown as TestWindow).frameTest.state.sessions)).toBe(0);
    expect(await child.evaluate(() => (window as unknown as ProbeWindow).probe.connected)).toBe(false);
  });

  it('keeps a game from leaving its frame', async () => {
    const { page, frame } = await started('escape');
    await acked(frame);
    const before = page.url();
    const results = await frame.evaluate((target) => (window as unknown as { escape(t: string): string[] }).escape(target), `${before}#escaped`);
    expect(results).toEqual([
      expect.stringMatching(/^top navigation: blocked/),
      'window.open: nothing',
      expect.stringMatching(/^parent document: blocked/),
    ]);
    expect(page.url()).toBe(before);
    expect(page.context().pages()).toHaveLength(1);
  });

  it.each([
    ['javascript:', { url: 'javascript:alert(1)', gameOrigin: 'null' }],
    ['data:', { url: 'data:text/html,<p>x</p>', gameOrigin: 'null' }],
    ['about:', { url: 'about:blank', gameOrigin: 'null' }],
    ['the page origin', { url: 'SELF/e2e/pages/game-frame.html', gameOrigin: 'SELF' }],
    ['http off loopback', { url: 'http://games.example/a/index.html', gameOrigin: 'http://games.example' }],
    ['a game origin that differs', { url: 'PACKS/well-behaved/index.html', gameOrigin: 'http://127.0.0.1:1' }],
  ])('refuses %s without mounting a frame', async (_name, request) => {
    const page = await harness().newPage();
    await harness().open(page);
    const fill = (text: string) => text.replace('SELF', harness().url).replace('PACKS', harness().packsOrigin);
    const outcome = await page.evaluate(
      (r) => (window as unknown as TestWindow).frameTest.start(r),
      { url: fill(request.url), gameOrigin: fill(request.gameOrigin), slug: 'refused' },
    );
    expect(outcome).toBe('refused');
    expect(await page.evaluate(() => (window as unknown as TestWindow).frameTest.frameCount())).toBe(0);
    expect(await page.isVisible('#failure')).toBe(true);
  });
});

describe('saves and storage', () => {
  it('round-trips bytes across a reload', async () => {
    const { page, frame } = await started('well-behaved');
    await acked(frame);
    const written = await frame.evaluate(() =>
      (window as unknown as ProbeWindow).probe.request('save.write', { slot: 'bin', data: new Uint8Array([0, 1, 254, 255]) }),
    );
    expect(written.payload).toEqual({ rev: 1 });
    await page.reload();
    await page.waitForFunction(() => 'frameTest' in window);
    await page.evaluate(() => (window as unknown as TestWindow).frameTest.start({ pack: 'well-behaved' }));
    const again = await harness().gameFrame(page, 'well-behaved');
    await acked(again);
    const loaded = await again.evaluate(async () => {
      const reply = await (window as unknown as ProbeWindow).probe.request('save.load', { slot: 'bin' });
      return { isBytes: reply.payload.data instanceof Uint8Array, bytes: [...reply.payload.data], rev: reply.payload.rev };
    });
    expect(loaded).toEqual({ isBytes: true, bytes: [0, 1, 254, 255], rev: 1 });
  });

  it('holds a slot to 1 MiB and a run to four slots', async () => {
    const { frame } = await started('well-behaved');
    await acked(frame);
    const outcomes = await frame.evaluate(async () => {
      const { probe } = window as unknown as ProbeWindow;
      const write = async (slot: string, size: number) => {
        const reply = await probe.request('save.write', { slot, data: new Uint8Array(size) });
        return reply.error ? `${reply.error.code} ${reply.error.message}` : 'ok';
      };
      return [await write('a', 1_048_576), await write('b', 1_048_577), await write('b', 1), await write('c', 1), await write('d', 1), await write('e', 1), await write('a', 1)];
    });
    expect(outcomes).toEqual(['ok', 'E_LIMIT a save slot holds at most 1 MiB', 'ok', 'ok', 'ok', 'E_LIMIT at most 4 save slots', 'ok']);
  });

  it('keeps a flooding game within its storage, log and vibration limits', async () => {
    const { page, frame } = await started('flood');
    await acked(frame);
    await frame.evaluate(() => (window as unknown as { flood(): void }).flood());
    await frame.evaluate(() => (window as unknown as ProbeWindow).probe.request('save.flush'));
    const result = await page.evaluate(() => {
      const stored = localStorage.getItem('fyx.gamestorage.flood') ?? '{}';
      const { state } = (window as unknown as TestWindow).frameTest;
      return { chars: stored.length, keys: Object.keys(JSON.parse(stored)).length, warnings: state.warnings, vibrations: state.vibrations.length };
    });
    expect(result.keys).toBe(4);
    expect(result.chars).toBeLessThan(262_144 + 4_096);
    expect(result.warnings).toHaveLength(30);
    expect(Math.max(...result.warnings.map((w) => w.length))).toBeLessThanOrEqual(500);
    expect(result.vibrations).toBe(10);
  });
});

describe('rates, modals and pause', () => {
  it('pauses once for a share sheet left open while the page goes to the background', async () => {
    const { page, frame } = await started('well-behaved');
    await acked(frame);
    await frame.evaluate(() => {
      const w = window as unknown as ProbeWindow & { shared?: Reply };
      void w.probe.request('ui.share', { text: 'beat my score' }).then((reply) => (w.shared = reply));
    });
    await frame.waitForFunction(() => (window as unknown as ProbeWindow).probe.events('pause').length === 1);
    await page.evaluate(() => (window as unknown as TestWindow).frameTest.background());
    const busy = await request(frame, 'ui.share', { text: 'again' });
    expect(busy.error).toEqual({ code: 'E_BUSY', message: 'ui.share is open', retryable: true });
    await page.evaluate(() => (window as unknown as TestWindow).frameTest.finishShare(true));
    await frame.waitForFunction(() => (window as unknown as { shared?: Reply }).shared !== undefined);
    expect(await frame.evaluate(() => (window as unknown as ProbeWindow).probe.events('resume').length)).toBe(0);
    await page.evaluate(() => (window as unknown as TestWindow).frameTest.foreground());
    await frame.waitForFunction(() => (window as unknown as ProbeWindow).probe.events('resume').length === 1);
    const seen = await frame.evaluate(() => {
      const w = window as unknown as ProbeWindow & { shared: Reply };
      return { pauses: w.probe.events('pause').map((e) => e.payload), shared: w.shared.payload };
    });
    expect(seen).toEqual({ pauses: [{ reason: 'overlay' }], shared: { shared: true } });
  });

  it('limits leaderboard reads to 20 a minute', async () => {
    const { frame } = await started('well-behaved');
    await acked(frame);
    const replies = await frame.evaluate(async () => {
      const { probe } = window as unknown as ProbeWindow;
      const out: Reply[] = [];
      for (let i = 0; i < 21; i += 1) out.push(await probe.request('leaderboards.top', { board: 'best', n: 5, scope: 'global' }));
      return out;
    });
    expect(replies.slice(0, 20).every((reply) => Array.isArray(reply.payload))).toBe(true);
    expect(replies[20]!.error).toMatchObject({ code: 'E_LIMIT', message: 'leaderboards.top is rate limited', retryable: true });
    expect(replies[20]!.error!.detail.retryAfterMs).toBeGreaterThanOrEqual(1);
  });

  it('serves a request type a platform hook adds', async () => {
    const page = await harness().newPage();
    await harness().open(page);
    await page.evaluate(() => {
      (window as unknown as TestWindow).frameTest.hooks.gameHandlers = (slug) => ({ 'leaderboards.show': () => ({ shownFor: slug }) });
      (window as unknown as TestWindow).frameTest.start({ pack: 'well-behaved' });
    });
    const frame = await harness().gameFrame(page, 'well-behaved');
    await acked(frame);
    expect((await request(frame, 'leaderboards.show', {})).payload).toEqual({ shownFor: 'well-behaved' });
  });
});

describe('games that do not boot, boot late or never answer', () => {
  it('meters a page without the SDK on its own', async () => {
    const { page } = await started('plain', { sdk: false, skorIntervalMs: 200, bootTimeoutMs: 200 });
    await page.waitForFunction(() => (window as unknown as TestWindow).frameTest.state.skor.length >= 2);
    await page.evaluate(() => (window as unknown as TestWindow).frameTest.close());
    const { state, frames } = await page.evaluate(() => ({
      state: (window as unknown as TestWindow).frameTest.state,
      frames: (window as unknown as TestWindow).frameTest.frameCount(),
    }));
    expect(state.skor.every((seconds) => seconds > 0)).toBe(true);
    expect([state.sessions, state.bootTimeouts, frames]).toEqual([0, 0, 0]);
  });

  it('reports a boot timeout, and a late boot still gets its channel', async () => {
    const { page, frame } = await started('boots-late', { bootTimeoutMs: 300 });
    await page.waitForFunction(() => (window as unknown as TestWindow).frameTest.state.bootTimeouts === 1);
    await frame.evaluate(() => (window as unknown as ProbeWindow).probe.boot());
    await acked(frame);
    expect(await page.evaluate(() => (window as unknown as TestWindow).frameTest.state)).toMatchObject({ sessions: 1, bootTimeouts: 1 });
  });

  it('closes a game that never answers once its waits run out', async () => {
    const { page, frame } = await started('silent');
    await acked(frame);
    const suspended = frame.waitForFunction(() => (window as unknown as ProbeWindow).probe.events('dispose').length === 1);
    const closed = page.evaluate(() => (window as unknown as TestWindow).frameTest.close());
    await suspended;
    expect(await frame.evaluate(() => (window as unknown as ProbeWindow).probe.events('suspend').map((e) => e.payload))).toEqual([{ deadlineMs: 1000 }]);
    await closed;
    expect(await page.evaluate(() => (window as unknown as TestWindow).frameTest.frameCount())).toBe(0);
  });
});

describe('the real SDK in a pack', () => {
  it('boots, saves bytes and answers suspend and dispose on close', async () => {
    const { page, frame } = await started('sdk-game');
    await frame.waitForFunction(() => 'game' in window);
    const bytes = await frame.evaluate(async () => {
      const { game } = window as unknown as { game: import('../../games/sdk/src/types').FyxSession };
      await game.save.write('s1', new Uint8Array([5, 6, 7]));
      const loaded = await game.save.load('s1');
      return [...(loaded!.data as Uint8Array)];
    });
    expect(bytes).toEqual([5, 6, 7]);
    await page.evaluate(() => (window as unknown as TestWindow).frameTest.close());
    expect(await page.evaluate(() => (window as unknown as TestWindow).frameTest.frameCount())).toBe(0);
    expect(await page.evaluate(() => (window as unknown as TestWindow).frameTest.state.warnings)).toEqual(['suspend', 'dispose']);
  });
});
