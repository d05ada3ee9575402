import { describe, expect, it, vi } from 'vitest';
import { createSafeStorage } from '../../src/base/storage';
import { LATE_KEY, otaCheck, readLate, sendReport, traceEvent, type OtaDeps, type OtaEvent, type OtaFailure } from '../../src/platform/ota';
import { deferred, memoryBacking } from '../support/doubles';
import { fakeUpdater, never, rejection, value } from '../support/container';
import { useFakeClock } from './fake-clock';

const ORIGIN = 'https://platform.test';
const FINGERPRINT = 'abcdef0123456789';
const HASH = 'a'.repeat(64);
const update = {
  status: 'update',
  version: '2.4.0',
  url: `${ORIGIN}/api/ota/files/web-2.4.0.zip`,
  checksum: 'b'.repeat(64),
  fingerprint: FINGERPRINT,
};

/** The platform's update endpoints as the test answers them; request bodies are kept. */
function fakeServer(answer: () => Response | Promise<Response>) {
  const requests: Array<{ url: string; body: unknown; init: RequestInit }> = [];
  const fetcher = vi.fn(async (url: string | URL | Request, init: RequestInit = {}) => {
    requests.push({ url: String(url), body: init.body ? JSON.parse(String(init.body)) : undefined, init });
    if (init.signal?.aborted) throw init.signal.reason;
    return new Promise<Response>((resolve, reject) => {
      init.signal?.addEventListener('abort', () => reject(init.signal!.reason));
      Promise.resolve(answer()).then(resolve, reject);
    });
  });
  return { fetcher: fetcher as unknown as typeof fetch, requests };
}
const json = (body: unknown, status = 200) => new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json' } });

function setup(options: { answer?: () => Response | Promise<Response>; updater?: ReturnType<typeof fakeUpdater>; deps?: Partial<OtaDeps>; stored?: Record<string, string> } = {}) {
  const updater = options.updater ?? fakeUpdater();
  const server = fakeServer(options.answer ?? (() => json(update)));
  const backing = memoryBacking(options.stored);
  const storage = createSafeStorage(() => backing);
  const events: OtaEvent[] = [];
  const deps: OtaDeps = {
    platform: 'android',
    updater: updater as never,
    origin: ORIGIN,
    fingerprint: FINGERPRINT,
    channel: 'production',
    late: readLate(storage),
    webHash: async () => HASH,
    storage,
    fetch: server.fetcher,
    ...options.deps,
  };
  const run = () => otaCheck((event) => events.push(event), deps);
  const failure = () => events.find((event): event is OtaFailure => event.kind === 'failed');
  return { run, updater, server, backing, events, failure, deps };
}

describe('otaCheck', () => {
  useFakeClock();

  it('checks, downloads with progress and switches to the new bundle', async () => {
    const held = deferred<unknown>();
    const { run, updater, server, events } = setup({ updater: fakeUpdater().on('download', () => held.promise) });
    const done = run();
    await vi.advanceTimersByTimeAsync(0);
    updater.emit('download', { percent: 41.6 });
    updater.emit('download', { percent: 140 });
    held.resolve({ id: 'bundle-7' });
    await expect(done).resolves.toBe('applied');
    expect(server.requests[0]!.url).toBe(`${ORIGIN}/api/ota/check`);
    expect(server.requests[0]!.body).toEqual({ platform: 'android', nativeVersion: '2.1.0', bundleVersion: null, fingerprint: FINGERPRINT, channel: 'production', webHash: HASH });
    expect(server.requests[0]!.init.cache).toBe('no-store');
    expect(updater.callsOf('download')).toEqual([[{ url: update.url, version: '2.4.0', checksum: update.checksum }]]);
    expect(updater.callsOf('set')).toEqual([[{ id: 'bundle-7' }]]);
    expect(events.map((e) => (e.kind === 'downloading' ? `downloading ${e.percent}` : e.kind))).toEqual(['checking', 'downloading 0', 'downloading 42', 'downloading 100', 'installing']);
    // The bundle is confirmed only once the home view is up, not by the check.
    expect(updater.callsOf('notifyAppReady')).toEqual([]);
    expect(updater.listening('download')).toBe(0);
  });

  it('passes the manifest and still the checksum', async () => {
    const manifest = [{ file_name: 'index.html', file_hash: 'c'.repeat(64), download_url: `${ORIGIN}/api/ota/objects/c` }];
    const { run, updater } = setup({ answer: () => json({ ...update, manifest }) });
    await run();
    expect(updater.callsOf('download')).toEqual([[{ url: update.url, version: '2.4.0', manifest, checksum: update.checksum }]]);
  });

  it.each([
    ['none', { status: 'none' }, 'none'],
    ['blocked', { status: 'blocked' }, 'blocked'],
  ])('answers %s as the server says, downloading nothing', async (_, answer, outcome) => {
    const { run, updater, events } = setup({ answer: () => json(answer) });
    await expect(run()).resolves.toBe(outcome);
    expect(events.at(-1)).toEqual({ kind: outcome });
    expect(updater.callsOf('download')).toEqual([]);
  });

  it('answers "none" without a platform or an updater', async () => {
    const { run, server } = setup({ deps: { updater: undefined } });
    await expect(run()).resolves.toBe('none');
    expect(server.requests).toEqual([]);
  });

  const otherHost = 'https://elsewhere.test/web.zip';
  it.each([
    ['a server error status', () => new Response('oops', { status: 503 }), 'OTA check answered HTTP 503'],
    ['an answer that is not JSON', () => new Response('<html>', { status: 200 }), 'OTA check answer is not JSON'],
    ['an unknown status', () => json({ status: 'maybe' }), 'unexpected OTA check answer'],
    ['no checksum', () => json({ ...update, checksum: undefined }), 'unexpected OTA check answer'],
    ['an upper-case checksum', () => json({ ...update, checksum: 'B'.repeat(64) }), 'unexpected OTA check answer'],
    ['no version', () => json({ ...update, version: undefined }), 'unexpected OTA check answer'],
    ['no fingerprint', () => json({ ...update, fingerprint: undefined }), 'unexpected OTA check answer'],
    ['a plain http address', () => json({ ...update, url: 'http://platform.test/web.zip' }), 'OTA download address not allowed'],
    ['an address on another host', () => json({ ...update, url: otherHost }), 'OTA download address not allowed'],
    ['a manifest file on another host', () => json({ ...update, manifest: [{ file_name: 'a', file_hash: 'c'.repeat(64), download_url: otherHost }] }), 'OTA download address not allowed'],
    ['a malformed manifest hash', () => json({ ...update, manifest: [{ file_name: 'a', file_hash: 'xyz', download_url: update.url }] }), 'unexpected OTA check answer'],
    ['another build\'s fingerprint', () => json({ ...update, fingerprint: 'ffffffffffffffff' }), 'fingerprint_mismatch'],
  ])('refuses %s as a server failure at the check, downloading nothing', async (_, answer, message) => {
    const { run, updater, failure } = setup({ answer });
    await expect(run()).resolves.toBe('failed');
    expect(failure()).toMatchObject({ step: 'check', reason: 'server', detail: { message } });
    expect(updater.callsOf('download')).toEqual([]);
  });

  it('accepts a download host allowed by the settings', async () => {
    const { run } = setup({ answer: () => json({ ...update, url: otherHost }), deps: { downloadHosts: ['elsewhere.test'] } });
    await expect(run()).resolves.toBe('applied');
  });

  it('never downloads in a build without a fingerprint', async () => {
    const { run, updater, failure } = setup({ deps: { fingerprint: undefined } });
    await expect(run()).resolves.toBe('failed');
    expect(failure()).toMatchObject({ step: 'check', reason: 'server', detail: { message: 'fingerprint_mismatch' }, offered: '2.4.0' });
    expect(updater.callsOf('download')).toEqual([]);
  });

  it('fails a check that takes 15 s as a network failure', async () => {
    const { run, failure } = setup({ answer: () => new Promise<Response>(() => {}) });
    let outcome: unknown = 'pending';
    void run().then((o) => (outcome = o));
    await vi.advanceTimersByTimeAsync(14999);
    expect(outcome).toBe('pending');
    await vi.advanceTimersByTimeAsync(1);
    expect(outcome).toBe('failed');
    expect(failure()).toMatchObject({ step: 'check', reason: 'network' });
  });

  it.each([
    ['a full disk at download', { download: rejection({ code: 'ENOSPC', message: 'no space left on device' }) }, { step: 'download', reason: 'storage', detail: { message: 'no space left on device', code: 'ENOSPC' } }],
    ['a damaged archive', { download: rejection(new Error('Checksum does not match')) }, { step: 'download', reason: 'server' }],
    ['a lost connection', { download: rejection({ code: 500, message: 'socket closed' }) }, { step: 'download', reason: 'network', detail: { code: '500' } }],
    ['a failing switch', { set: rejection(new Error('cannot set bundle')) }, { step: 'set', reason: 'network' }],
    ['a download without bundle id', { download: value({}) }, { step: 'download', reason: 'network' }],
  ])('reports %s with its step and reason', async (_, answers, expected) => {
    const updater = fakeUpdater();
    for (const [name, answer] of Object.entries(answers)) updater.on(name, answer);
    const { run, failure } = setup({ updater });
    await expect(run()).resolves.toBe('failed');
    expect(failure()).toMatchObject({ ...expected, offered: '2.4.0' });
    expect(updater.listening('download')).toBe(0);
  });

  it('stops waiting for a download without progress for 125 s and keeps it for the next start', async () => {
    const held = deferred<unknown>();
    const { run, failure, backing } = setup({ updater: fakeUpdater().on('download', () => held.promise) });
    let outcome: unknown = 'pending';
    void run().then((o) => (outcome = o));
    await vi.advanceTimersByTimeAsync(124999);
    expect(outcome).toBe('pending');
    await vi.advanceTimersByTimeAsync(1);
    expect(outcome).toBe('failed');
    expect(failure()).toMatchObject({ step: 'stall', reason: 'network', detail: { message: 'OTA download sent no progress event in 125 s (plugin cleanup wait)' } });
    held.resolve({ id: 'bundle-late' });
    await vi.advanceTimersByTimeAsync(0);
    expect(JSON.parse(backing.items.get(LATE_KEY)!)).toEqual({ id: 'bundle-late', version: '2.4.0', checksum: update.checksum });
  });

  it('stops waiting when progress stops for 30 s', async () => {
    const { run, updater, failure } = setup({ updater: fakeUpdater().on('download', never) });
    const done = run();
    await vi.advanceTimersByTimeAsync(100000);
    updater.emit('download', { percent: 10 });
    await vi.advanceTimersByTimeAsync(29999);
    expect(failure()).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1);
    await expect(done).resolves.toBe('failed');
    expect(failure()).toMatchObject({ step: 'stall', detail: { message: 'OTA download stalled: no progress for 30 s' } });
  });

  it.each([
    ['the same version and checksum', { id: 'bundle-late', version: '2.4.0', checksum: update.checksum }, [{ id: 'bundle-late' }], 0],
    ['another version', { id: 'bundle-late', version: '2.3.0', checksum: update.checksum }, [{ id: 'bundle-7' }], 1],
    ['another checksum', { id: 'bundle-late', version: '2.4.0', checksum: 'd'.repeat(64) }, [{ id: 'bundle-7' }], 1],
    ['a record without checksum', { id: 'bundle-late', version: '2.4.0' }, [{ id: 'bundle-7' }], 1],
  ])('installs a late download only when the answer vouches for it: %s', async (_, record, sets, downloads) => {
    const { run, updater, backing } = setup({ stored: { [LATE_KEY]: JSON.stringify(record) } });
    await expect(run()).resolves.toBe('applied');
    expect(updater.callsOf('set')).toEqual(sets.map((set) => [set]));
    expect(updater.callsOf('download')).toHaveLength(downloads);
    expect(backing.items.has(LATE_KEY)).toBe(false);
  });

  it('downloads afresh when switching to the late bundle fails', async () => {
    const updater = fakeUpdater().on('set', rejection(new Error('gone')), value(undefined));
    const { run } = setup({ updater, stored: { [LATE_KEY]: JSON.stringify({ id: 'bundle-late', version: '2.4.0', checksum: update.checksum }) } });
    await expect(run()).resolves.toBe('applied');
    expect(updater.callsOf('set')).toEqual([[{ id: 'bundle-late' }], [{ id: 'bundle-7' }]]);
  });

  it('forgets a late download when the server has nothing to offer', async () => {
    const { run, backing } = setup({ answer: () => json({ status: 'none' }), stored: { [LATE_KEY]: JSON.stringify({ id: 'x', version: '1', checksum: HASH }) } });
    await run();
    expect(backing.items.has(LATE_KEY)).toBe(false);
  });
});

describe('failure report and trace', () => {
  useFakeClock();

  it('reports what ran, what was offered and where it failed', async () => {
    const updater = fakeUpdater().on('current', value({ native: ' 3.0.1 ', bundle: { id: 'b1', version: '2.3.0' } })).on('download', rejection({ code: 'E_IO', message: 'x'.repeat(400) }));
    const { run, failure, server, deps } = setup({ updater });
    await run();
    sendReport(failure()!, deps);
    await vi.advanceTimersByTimeAsync(0);
    const report = server.requests.at(-1)!;
    expect(report.url).toBe(`${ORIGIN}/api/ota/report`);
    expect(report.body).toEqual({
      platform: 'android',
      nativeVersion: '3.0.1',
      bundleVersion: '2.3.0',
      fingerprint: FINGERPRINT,
      webHash: HASH,
      offered: '2.4.0',
      step: 'download',
      reason: 'network',
      message: 'x'.repeat(300),
      code: 'E_IO',
      ms: 0,
    });
  });

  it('logs downloads per quarter and failures in one line', () => {
    const info = vi.spyOn(console, 'info').mockImplementation(() => {});
    const quarter = { value: -1 };
    for (const percent of [0, 10, 25, 30, 60, 74, 100]) traceEvent({ kind: 'downloading', percent }, quarter);
    traceEvent({ kind: 'checking' }, quarter);
    expect(info.mock.calls.map((call) => call[0])).toEqual(['[ota] downloading 0%', '[ota] downloading 25%', '[ota] downloading 60%', '[ota] downloading 100%', '[ota] checking']);
    const failed: OtaFailure = { kind: 'failed', error: null, reason: 'storage', step: 'download', detail: { message: 'disk full', code: 'ENOSPC' }, offered: '2.4.0', ms: 1234.6, running: { nativeVersion: '1', bundleVersion: null } };
    traceEvent(failed, quarter);
    expect(vi.mocked(console.warn).mock.calls.at(-1)).toEqual(['[ota] failed step=download reason=storage offered=2.4.0 ms=1235 code=ENOSPC: disk full']);
  });
});
