// The over-the-air update of the web bundle: ask the platform whether a newer bundle exists for
// this native build, download it through the container's updater and switch to it. Nothing is
// downloaded or installed that the current answer does not vouch for (version, fingerprint,
// checksum, and addresses on the platform's own or an allowed download host).
import { otaCheckRes, type OtaCheckRes } from '../contract/home';
import type { KeyStore } from '../base/storage';
import type { NativePlatform } from './plugins';

export const LATE_KEY = 'qx.ota.late';
export const WEB_HASH_TIMEOUT_MS = 2000;
export const CHECK_TIMEOUT_MS = 15000;
export const FIRST_PROGRESS_MS = 125000;
export const NEXT_PROGRESS_MS = 30000;

export type OtaStep = 'check' | 'download' | 'set' | 'stall';
export type OtaReason = 'network' | 'storage' | 'server';
export type OtaOutcome = 'none' | 'blocked' | 'applied' | 'failed';

/** What runs now, kept for the failure report. */
export interface RunningBundle {
  nativeVersion: string;
  bundleVersion: string | null;
  webHash?: string;
}

export interface OtaFailure {
  kind: 'failed';
  error: unknown;
  reason: OtaReason;
  step: OtaStep;
  detail: { message: string; code?: string };
  offered?: string;
  ms: number;
  running: RunningBundle;
}

export type OtaEvent =
  | { kind: 'none' }
  | { kind: 'checking' }
  | { kind: 'blocked' }
  | { kind: 'downloading'; percent: number }
  | { kind: 'installing' }
  | OtaFailure;

/** A download that finished after the gate stopped waiting, with what the server vouched for. */
export interface LateDownload {
  id: string;
  version: string;
  checksum: string;
}

type Handle = { remove?: () => unknown } | undefined;

export interface UpdaterPlugin {
  notifyAppReady(): Promise<unknown>;
  current(): Promise<{ native?: unknown; bundle?: { id?: unknown; version?: unknown } } | undefined>;
  addListener(event: 'download', handler: (event: { percent?: unknown }) => void): Promise<Handle> | Handle;
  download(options: Record<string, unknown>): Promise<{ id?: unknown } | undefined>;
  set(options: { id: string }): Promise<unknown>;
}

export interface OtaDeps {
  platform: NativePlatform | undefined;
  updater: UpdaterPlugin | undefined;
  origin: string;
  fingerprint?: string;
  channel?: string;
  late: LateDownload | undefined;
  webHash: () => Promise<string | undefined>;
  /** Download hosts allowed besides the platform origin's. */
  downloadHosts?: readonly string[];
  storage: KeyStore;
  fetch?: typeof fetch;
}

/** The answer of the check, or the way it went wrong, counts as the server's fault. */
export class OtaServerError extends Error {
  override readonly name = 'OtaServerError';
}

export class OtaStallError extends Error {
  override readonly name = 'OtaStallError';
}

const STORAGE = /insufficient[_ ]disk[_ ]space|no space left|enospc|disk (is )?full|not enough (free )?(storage|space)/;
const HASH = /^[a-f0-9]{64}$/;

function member(error: unknown, key: 'code' | 'message'): unknown {
  return typeof error === 'object' && error !== null && key in error ? (error as Record<string, unknown>)[key] : undefined;
}

export function failureReason(error: unknown): OtaReason {
  if (error instanceof OtaStallError) return 'network';
  const text = `${String(member(error, 'code') ?? '')} ${String(member(error, 'message') ?? '')}`.toLowerCase();
  if (STORAGE.test(text)) return 'storage';
  if (error instanceof OtaServerError || text.includes('checksum')) return 'server';
  return 'network';
}

export function failureDetail(error: unknown): { message: string; code?: string } {
  const message = String(member(error, 'message') ?? error).slice(0, 300);
  const code = member(error, 'code');
  return typeof code === 'string' || typeof code === 'number' ? { message, code: String(code).slice(0, 64) } : { message };
}

/** Reads the late-download record; anything malformed counts as none. */
export function readLate(storage: KeyStore): LateDownload | undefined {
  try {
    const record: unknown = JSON.parse(storage.get(LATE_KEY) ?? 'null');
    if (typeof record !== 'object' || record === null) return undefined;
    const { id, version, checksum } = record as Record<string, unknown>;
    return typeof id === 'string' && typeof version === 'string' && typeof checksum === 'string' ? { id, version, checksum } : undefined;
  } catch {
    return undefined;
  }
}

/** The running bundle's content hash from "web-hash.json" beside the document. */
export async function readWebHash(base: string = document.baseURI, fetcher: typeof fetch = fetch): Promise<string | undefined> {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(), WEB_HASH_TIMEOUT_MS);
  try {
    const response = await fetcher(new URL('web-hash.json', base).href, { cache: 'no-store', signal: controller.signal });
    const hash: unknown = ((await response.json()) as { contentHash?: unknown } | null)?.contentHash;
    return typeof hash === 'string' && HASH.test(hash) ? hash : undefined;
  } catch {
    return undefined;
  } finally {
    clearTimeout(timer);
  }
}

function allowedUrl(value: string, deps: OtaDeps): boolean {
  try {
    const url = new URL(value);
    const hosts = [new URL(deps.origin).host, ...(deps.downloadHosts ?? [])];
    return url.protocol === 'https:' && hosts.includes(url.host);
  } catch {
    return false;
  }
}

type Update = Extract<OtaCheckRes, { status: 'update' }>;

/** The server's answer, taken only when it passes the contract and names addresses we trust. */
function parseAnswer(raw: unknown, deps: OtaDeps): OtaCheckRes {
  const parsed = otaCheckRes.safeParse(raw);
  if (!parsed.success) throw new OtaServerError('unexpected OTA check answer');
  const answer = parsed.data;
  if (answer.status !== 'update') return answer;
  const urls = [answer.url, ...(answer.manifest ?? []).map((file) => file.download_url)];
  if (!urls.every((url) => allowedUrl(url, deps))) throw new OtaServerError('OTA download address not allowed');
  return answer;
}

type Poster = Pick<OtaDeps, 'origin' | 'fetch'>;

async function postJson(deps: Poster, path: string, body: unknown, signal?: AbortSignal): Promise<Response> {
  const fetcher = deps.fetch ?? fetch;
  return fetcher(deps.origin + path, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(body),
    cache: 'no-store',
    signal,
  });
}

async function check(deps: OtaDeps, running: RunningBundle, platform: NativePlatform): Promise<OtaCheckRes> {
  const body = {
    platform,
    nativeVersion: running.nativeVersion,
    bundleVersion: running.bundleVersion,
    ...(deps.fingerprint ? { fingerprint: deps.fingerprint } : {}),
    ...(deps.channel ? { channel: deps.channel } : {}),
    ...(running.webHash ? { webHash: running.webHash } : {}),
  };
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(new Error('OTA check timed out')), CHECK_TIMEOUT_MS);
  try {
    const response = await postJson(deps, '/api/ota/check', body, controller.signal);
    if (!response.ok) throw new OtaServerError(`OTA check answered HTTP ${response.status}`);
    let raw: unknown;
    try {
      raw = await response.json();
    } catch (error) {
      if (controller.signal.aborted) throw error;
      throw new OtaServerError('OTA check answer is not JSON');
    }
    return parseAnswer(raw, deps);
  } finally {
    clearTimeout(timer);
  }
}

async function readRunning(updater: UpdaterPlugin, deps: OtaDeps): Promise<RunningBundle> {
  const [current, webHash] = await Promise.all([
    updater.current().catch(() => undefined),
    deps.webHash().catch(() => undefined),
  ]);
  const native = current?.native;
  const bundle = current?.bundle;
  const builtin = !bundle || bundle.id === 'builtin' || typeof bundle.version !== 'string';
  return {
    nativeVersion: typeof native === 'string' && native.trim() ? native.trim() : '0.0.0',
    bundleVersion: builtin ? null : (bundle.version as string),
    ...(webHash ? { webHash } : {}),
  };
}

/** Downloads the offered bundle, ending early when progress stops; a late finish is remembered. */
async function download(updater: UpdaterPlugin, answer: Update, deps: OtaDeps, emit: (event: OtaEvent) => void): Promise<string> {
  let stalled = false;
  let timer: ReturnType<typeof setTimeout> | undefined;
  let stall!: (error: OtaStallError) => void;
  const stallWait = new Promise<never>((_, reject) => (stall = reject));
  const arm = (ms: number, message: string) => {
    clearTimeout(timer);
    timer = setTimeout(() => {
      stalled = true;
      stall(new OtaStallError(message));
    }, ms);
  };
  arm(FIRST_PROGRESS_MS, `OTA download sent no progress event in ${FIRST_PROGRESS_MS / 1000} s (plugin cleanup wait)`);
  let handle: Handle;
  try {
    handle = await updater.addListener('download', (event) => {
      if (stalled) return;
      arm(NEXT_PROGRESS_MS, `OTA download stalled: no progress for ${NEXT_PROGRESS_MS / 1000} s`);
      const percent = Math.min(100, Math.max(0, Math.round(Number(event?.percent) || 0)));
      emit({ kind: 'downloading', percent });
    });
  } catch {
    handle = undefined;
  }
  const source = answer.manifest?.length
    ? { url: answer.url, version: answer.version, manifest: answer.manifest, checksum: answer.checksum }
    : { url: answer.url, version: answer.version, checksum: answer.checksum };
  const started = Promise.resolve().then(() => updater.download(source)).then((bundle) => {
    const id = bundle?.id;
    if (typeof id !== 'string' || !id) throw new Error('OTA download answered no bundle id');
    if (stalled) deps.storage.set(LATE_KEY, JSON.stringify({ id, version: answer.version, checksum: answer.checksum }));
    return id;
  });
  started.catch(() => undefined);
  try {
    return await Promise.race([started, stallWait]);
  } finally {
    clearTimeout(timer);
    try {
      await handle?.remove?.();
    } catch {
      // the listener dies with the page anyway
    }
  }
}

export async function otaCheck(observer: (event: OtaEvent) => void, deps: OtaDeps): Promise<OtaOutcome> {
  const emit = (event: OtaEvent) => {
    try {
      observer(event);
    } catch {
      // a failing observer does not stop the update
    }
  };
  const { platform, updater } = deps;
  if (!platform || !updater) {
    emit({ kind: 'none' });
    return 'none';
  }
  const startedAt = Date.now();
  let step: OtaStep = 'check';
  let offered: string | undefined;
  let running: RunningBundle = { nativeVersion: '0.0.0', bundleVersion: null };
  try {
    // The running bundle is confirmed to the updater elsewhere, once the home view is up: a bundle
    // that breaks start-up must be rolled back, not kept.
    emit({ kind: 'checking' });
    running = await readRunning(updater, deps);
    const answer = await check(deps, running, platform);
    if (answer.status === 'blocked') {
      emit({ kind: 'blocked' });
      return 'blocked';
    }
    if (answer.status === 'none') {
      deps.storage.del(LATE_KEY);
      emit({ kind: 'none' });
      return 'none';
    }
    offered = answer.version;
    if (!deps.fingerprint || answer.fingerprint !== deps.fingerprint) throw new OtaServerError('fingerprint_mismatch');

    const late = deps.late;
    deps.storage.del(LATE_KEY);
    if (late && late.version === answer.version && late.checksum === answer.checksum) {
      step = 'set';
      emit({ kind: 'installing' });
      try {
        await updater.set({ id: late.id });
        return 'applied';
      } catch {
        step = 'check';
      }
    }
    step = 'download';
    emit({ kind: 'downloading', percent: 0 });
    const id = await download(updater, answer, deps, emit);
    step = 'set';
    emit({ kind: 'installing' });
    await updater.set({ id });
    return 'applied';
  } catch (error) {
    emit({
      kind: 'failed',
      error,
      reason: failureReason(error),
      step: error instanceof OtaStallError ? 'stall' : step,
      detail: failureDetail(error),
      ...(offered === undefined ? {} : { offered }),
      ms: Date.now() - startedAt,
      running,
    });
    return 'failed';
  }
}

/** Sends what went wrong to the platform; a report that fails is dropped. */
export function sendReport(failure: OtaFailure, deps: Pick<OtaDeps, 'platform' | 'origin' | 'fingerprint' | 'fetch'>): void {
  const { running } = failure;
  const body = {
    platform: deps.platform,
    nativeVersion: running.nativeVersion,
    bundleVersion: running.bundleVersion,
    ...(deps.fingerprint ? { fingerprint: deps.fingerprint } : {}),
    ...(running.webHash ? { webHash: running.webHash } : {}),
    ...(failure.offered === undefined ? {} : { offered: failure.offered }),
    step: failure.step,
    reason: failure.reason,
    message: failure.detail.message,
    ...(failure.detail.code === undefined ? {} : { code: failure.detail.code }),
    ms: Math.min(3600000, Math.max(0, Math.round(failure.ms))),
  };
  void postJson(deps, '/api/ota/report', body).catch(() => undefined);
}

/** The console line of an event; downloads are logged only when they enter a new quarter. */
export function traceEvent(event: OtaEvent, lastQuarter: { value: number }): void {
  if (event.kind === 'downloading') {
    const quarter = Math.floor(event.percent / 25);
    if (quarter === lastQuarter.value) return;
    lastQuarter.value = quarter;
    console.info(`[ota] downloading ${event.percent}%`);
    return;
  }
  if (event.kind === 'failed') {
    const parts = [`[ota] failed step=${event.step} reason=${event.reason}`];
    if (event.offered !== undefined) parts.push(` offered=${event.offered}`);
    parts.push(` ms=${Math.round(event.ms)}`);
    if (event.detail.code !== undefined) parts.push(` code=${event.detail.code}`);
    console.warn(`${parts.join('')}: ${event.detail.message}`);
    return;
  }
  console.info(`[ota] ${event.kind}`);
}
