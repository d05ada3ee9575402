// The host end of a game's private channel: validates, gates, rate-limits and answers what the
// game sends, and pushes events to it. No DOM here; every timer runs on the given clock.
import { systemClock, type Clock } from '../base/clock';
import { FyxError, INTERNAL_ERROR, errorRecordOf, type ErrorRecord } from './errors';
import { PlayMeter } from './meter';
import {
  AWAIT_MS,
  MAX_IN_FLIGHT,
  NOTIFICATIONS,
  PROTOCOL,
  REQUESTS,
  gateCaps,
  isEnvelope,
  isNotificationType,
  isRequestType,
  type AwaitedEvent,
  type Envelope,
  type GameKind,
  type PauseReason,
} from './protocol';
import { RateLimiter } from './rate';
import { validateRequest, type ValidationState } from './validate';

export interface GameIdentity {
  id: string;
  build: string;
  kind: GameKind;
}

/** What every handler is given besides the payload. */
export interface HandlerContext {
  game: GameIdentity;
  /** The session id of the init context; empty before ack. */
  sessionId: string;
}

export type RequestHandler = (payload: unknown, context: HandlerContext) => unknown;
export type NotificationHandler = (payload: unknown, context: HandlerContext) => void;

export interface AckPayload {
  proto: number;
  nonce: string;
  game: { id: string };
}

/** The init context as the host needs to see it; everything else passes through to the game. */
export interface InitContextBase {
  session: { id: string; startedAt: number };
  game: { id: string; build: string; kind: GameKind; channel: string };
  caps: Record<string, number>;
  audio: AudioState;
  [field: string]: unknown;
}

export interface AudioState {
  muted: boolean;
  volume: number;
}

export interface BridgeHostOptions {
  port: MessagePort;
  nonce: string;
  game: GameIdentity;
  init(ack: AckPayload): InitContextBase | Promise<InitContextBase>;
  handlers?: Readonly<Record<string, RequestHandler>>;
  notifications?: Readonly<Record<string, NotificationHandler>>;
  onSkor?(seconds: number): void;
  skorIntervalMs?: number;
  assumePlaying?: boolean;
  killSwitch?(): boolean;
  onKill?(reason: string): void;
  onError?(error: unknown, where: string): void;
  clock?: Clock;
}

export type AwaitOutcome = 'answered' | 'timeout';

interface Waiting {
  settle(outcome: AwaitOutcome): void;
}

export class BridgeHost {
  readonly context: HandlerContext;
  private readonly clock: Clock;
  private readonly meter: PlayMeter;
  private readonly rates = new RateLimiter();
  private readonly validation: ValidationState = { writtenSlots: new Set() };
  private readonly awaiting = new Map<string, Waiting>();
  private counter = 0;
  private initContext: InitContextBase | null = null;
  private acking = false;
  private killed = false;
  private depth = 0;
  private inFlight = 0;
  private openModal: string | null = null;
  private audio: AudioState = { muted: false, volume: 1 };
  private gatedCaps: Record<string, number> = {};

  constructor(private readonly options: BridgeHostOptions) {
    this.clock = options.clock ?? systemClock;
    this.context = { game: { ...options.game }, sessionId: '' };
    this.meter = new PlayMeter(
      (seconds) => this.guard('onSkor', () => options.onSkor?.(seconds)),
      options.skorIntervalMs ?? 10_000,
      this.clock,
    );
    if (options.assumePlaying) this.meter.setPlaying(true);
    options.port.onmessage = (event) => this.receive(event.data);
  }

  get acked(): boolean {
    return this.initContext !== null;
  }

  get isKilled(): boolean {
    return this.killed;
  }

  get caps(): Readonly<Record<string, number>> {
    return this.gatedCaps;
  }

  get skorActive(): boolean {
    return this.meter.active;
  }

  /** The init context handed to the game at ack, or null before. */
  get init(): Readonly<InitContextBase> | null {
    return this.initContext;
  }

  has(capability: string): boolean {
    return (this.gatedCaps[capability] ?? 0) >= 1;
  }

  /** Sends an event; nothing goes out before ack or after a kill. */
  emit(name: string, payload: unknown = {}): void {
    if (!this.acked || this.killed) return;
    this.post({ v: 1, type: `event:${name}`, id: this.nextId(), payload });
  }

  async pause(reason: PauseReason): Promise<AwaitOutcome> {
    this.depth += 1;
    if (this.depth > 1) return 'answered';
    this.meter.setPaused(true);
    return this.awaitEvent('pause', { reason });
  }

  resume(): void {
    if (this.depth === 0) return;
    this.depth -= 1;
    if (this.depth > 0) return;
    this.meter.setPaused(false);
    this.emit('resume', {});
    void this.redeliverEntitlements();
  }

  suspend(deadlineMs: number = AWAIT_MS.suspend): Promise<AwaitOutcome> {
    return this.awaitEvent('suspend', { deadlineMs }, deadlineMs);
  }

  dispose(): Promise<AwaitOutcome> {
    return this.awaitEvent('dispose', {});
  }

  setVisible(visible: boolean): void {
    this.meter.setVisible(visible);
  }

  /** Orderly end: suspend, then dispose, then stop counting and close the channel. */
  async close(): Promise<void> {
    if (this.killed) return;
    await this.suspend(AWAIT_MS.suspend);
    await this.dispose();
    this.meter.stop();
    this.killed = true;
    this.options.port.close();
  }

  kill(reason: string): void {
    if (this.killed) return;
    this.meter.stop();
    this.killed = true;
    for (const waiting of [...this.awaiting.values()]) waiting.settle('answered');
    this.awaiting.clear();
    this.options.port.close();
    this.guard('onKill', () => this.options.onKill?.(reason));
  }

  async redeliverEntitlements(): Promise<void> {
    const handler = this.options.handlers?.['wallet.entitlements'];
    if (!handler || !this.has('wallet') || this.killed) return;
    try {
      const list = await handler({}, this.context);
      const open = (Array.isArray(list) ? list : []).filter((entry) => !(entry as { consumed?: unknown })?.consumed);
      if (open.length > 0) this.emit('entitlements', open);
    } catch (error) {
      this.report(error, 'redeliver');
    }
  }

  private awaitEvent(name: AwaitedEvent, payload: unknown, timeoutMs: number = AWAIT_MS[name]): Promise<AwaitOutcome> {
    if (!this.acked || this.killed) return Promise.resolve('answered');
    const id = this.nextId();
    return new Promise<AwaitOutcome>((resolve) => {
      const timer = this.clock.setTimeout(() => waiting.settle('timeout'), timeoutMs);
      const waiting: Waiting = {
        settle: (outcome) => {
          this.clock.clearTimeout(timer);
          this.awaiting.delete(id);
          resolve(outcome);
        },
      };
      this.awaiting.set(id, waiting);
      this.post({ v: 1, type: `event:${name}`, id, payload });
    });
  }

  private receive(data: unknown): void {
    if (this.killed || !isEnvelope(data)) return;
    if (this.options.killSwitch) {
      let off = false;
      this.guard('killSwitch', () => (off = this.options.killSwitch!() === true));
      if (off) return this.kill('kill switch');
    }
    if (data.type === 'reply') {
      if (typeof data.re === 'string') this.awaiting.get(data.re)?.settle('answered');
    } else if (isRequestType(data.type)) {
      void this.request(data);
    } else if (isNotificationType(data.type)) {
      this.notification(data);
    }
  }

  /** Exactly one reply per request, whatever happens on the way. */
  private async request(message: Envelope): Promise<void> {
    let replied = false;
    const reply = (result: { payload: unknown } | { error: ErrorRecord }) => {
      if (replied) return;
      replied = true;
      this.replyTo(message, result);
    };
    if (message.type === 'ack') {
      await this.ack(message.payload, reply);
      return;
    }
    if (!this.acked) return reply({ error: new FyxError('E_NOT_READY', 'send ack first').toRecord() });
    if (this.inFlight >= MAX_IN_FLIGHT) {
      return reply({ error: new FyxError('E_BUSY', 'too many requests in flight', true).toRecord() });
    }
    this.inFlight += 1;
    try {
      reply({ payload: await this.serve(message.type, message.payload) });
    } catch (error) {
      const record = errorRecordOf(error);
      if (!record) this.report(error, message.type);
      reply({ error: record ?? INTERNAL_ERROR });
    } finally {
      this.inFlight -= 1;
    }
  }

  private async serve(type: string, payload: unknown): Promise<unknown> {
    const rule = REQUESTS[type]!;
    const sells = this.context.game.kind === 'studio';
    if (type === 'wallet.purchase' && !sells) throw new FyxError('E_DENIED', 'this game cannot sell items');
    if (type === 'wallet.catalog' && !sells) return [];
    if (rule.cap && !this.has(rule.cap)) throw new FyxError('E_UNSUPPORTED', `${rule.cap} is not available here`);
    if (rule.rate) {
      const retryAfterMs = this.rates.take(type, rule.rate, this.clock.now());
      if (retryAfterMs > 0) throw new FyxError('E_LIMIT', `${type} is rate limited`, true, { retryAfterMs });
    }
    validateRequest(type, payload, this.validation);
    const handler = this.options.handlers?.[type];
    if (!handler) throw new FyxError('E_UNSUPPORTED', `${type} is not available here`);
    if (!rule.modal) return handler(payload, this.context);
    return this.modal(type, rule.modal, () => handler(payload, this.context));
  }

  private async modal(type: string, kind: Exclude<PauseReason, 'background'>, run: () => unknown): Promise<unknown> {
    if (this.openModal !== null) throw new FyxError('E_BUSY', `${this.openModal} is open`, true);
    this.openModal = type;
    const before = { ...this.audio };
    try {
      await this.pause(kind);
      if (kind === 'ad') this.emit('audio', { muted: true, volume: before.volume });
      return await run();
    } finally {
      if (kind === 'ad') this.emit('audio', before);
      this.openModal = null;
      this.resume();
    }
  }

  private async ack(payload: unknown, reply: (result: { payload: unknown } | { error: ErrorRecord }) => void): Promise<void> {
    if (this.acked || this.acking) return reply({ error: new FyxError('E_BUSY', 'already initialised').toRecord() });
    const ack = (payload ?? {}) as Partial<AckPayload>;
    const refuse = (code: 'E_VERSION' | 'E_DENIED', message: string) => reply({ error: new FyxError(code, message).toRecord() });
    if (ack.proto !== PROTOCOL) return refuse('E_VERSION', 'host speaks protocol 1');
    if (ack.nonce !== this.options.nonce) return refuse('E_DENIED', 'bad nonce');
    if (ack.game?.id !== this.context.game.id) return refuse('E_DENIED', 'game id does not match the launched game');
    this.acking = true;
    try {
      const built = await this.options.init(ack as AckPayload);
      if (this.killed) return;
      const { kind } = this.context.game;
      const context: InitContextBase = { ...built, game: { ...built.game, kind }, caps: gateCaps(built.caps ?? {}, kind) };
      this.gatedCaps = context.caps;
      this.context.sessionId = context.session.id;
      this.audio = { ...context.audio };
      this.initContext = context;
      reply({ payload: context });
    } catch (error) {
      const record = errorRecordOf(error);
      if (!record) this.report(error, 'ack');
      reply({ error: record ?? INTERNAL_ERROR });
      return;
    } finally {
      this.acking = false;
    }
    void this.redeliverEntitlements();
  }

  private notification(message: Envelope): void {
    if (!this.acked) return;
    const rule = NOTIFICATIONS[message.type]!;
    if (rule.cap && !this.has(rule.cap)) return;
    if (rule.rate && this.rates.take(message.type, rule.rate, this.clock.now()) > 0) return;
    const payload = (message.payload ?? {}) as Record<string, unknown>;
    if (message.type === 'gameplay.start' || message.type === 'gameplay.stop') {
      this.meter.setPlaying(message.type === 'gameplay.start');
    }
    if (message.type === 'storage.set') {
      const { key, value } = payload;
      if (key !== null && typeof key !== 'string') return;
      if (value !== null && value !== undefined && typeof value !== 'string') return;
    }
    const handler = this.options.notifications?.[message.type];
    if (handler) this.guard(message.type, () => handler(message.payload, this.context));
  }

  private replyTo(message: Envelope, result: { payload: unknown } | { error: ErrorRecord }): void {
    const base = { v: 1, type: 'reply', id: message.id, re: message.id };
    if (this.post({ ...base, ...result })) return;
    // The result could not be sent (not cloneable): the game still gets its answer.
    if ('payload' in result) this.post({ ...base, error: INTERNAL_ERROR });
  }

  private post(message: Record<string, unknown>): boolean {
    if (this.killed) return false;
    try {
      this.options.port.postMessage(message);
      return true;
    } catch (error) {
      this.report(error, 'post');
      return false;
    }
  }

  private nextId(): string {
    this.counter += 1;
    return String(this.counter);
  }

  private report(error: unknown, where: string): void {
    try {
      this.options.onError?.(error, where);
    } catch {
      // The error reporter itself failed; nothing is left to tell.
    }
  }

  /** Runs a callback of the embedding code; its failure is reported, never passed on. */
  private guard(where: string, run: () => void): void {
    try {
      run();
    } catch (error) {
      this.report(error, where);
    }
  }
}
