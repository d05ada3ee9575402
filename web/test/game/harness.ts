// A game's end of a real MessageChannel, speaking raw envelopes to a real BridgeHost.
import { afterEach } from 'vitest';
import { BridgeHost, type BridgeHostOptions, type InitContextBase } from '../../src/game/bridge';
import type { GameKind } from '../../src/game/protocol';
import { ManualClock } from '../support/clock';

export const NONCE = '0123456789abcdef0123456789abcdef';
export const SLUG = 'sky-dash';

/** Lets messages cross the channel and promises settle; bounded, never a timed sleep. */
export async function until(condition: () => boolean, turns = 200): Promise<void> {
  for (let turn = 0; turn < turns; turn += 1) {
    if (condition()) return;
    await new Promise<void>((resolve) => setImmediate(resolve));
  }
  throw new Error('condition not met');
}

/** A few turns for what should NOT arrive. */
export async function drain(turns = 20): Promise<void> {
  for (let turn = 0; turn < turns; turn += 1) await new Promise<void>((resolve) => setImmediate(resolve));
}

export interface Message {
  v: number;
  type: string;
  id: string;
  re?: string;
  payload?: any;
  error?: { code: string; message: string; retryable: boolean; detail?: any };
}

export class GamePeer {
  readonly received: Message[] = [];
  private counter = 0;
  /** Answer awaited events at once, like a well-behaved game. */
  autoAnswer = false;

  constructor(readonly port: MessagePort) {
    port.onmessage = (event) => {
      const message = event.data as Message;
      this.received.push(message);
      if (this.autoAnswer && /^event:(pause|suspend|dispose)$/.test(message.type)) this.answer(message);
    };
  }

  send(message: unknown): void {
    this.port.postMessage(message);
  }

  notify(type: string, payload: unknown = {}): void {
    this.send({ v: 1, type, id: `n${++this.counter}`, payload });
  }

  /** Sends a request and resolves with its reply. */
  async request(type: string, payload: unknown = {}): Promise<Message> {
    const id = this.post(type, payload);
    return this.replyTo(id);
  }

  post(type: string, payload: unknown = {}): string {
    const id = `r${++this.counter}`;
    this.send({ v: 1, type, id, payload });
    return id;
  }

  async replyTo(id: string): Promise<Message> {
    await until(() => this.repliesTo(id).length > 0);
    return this.repliesTo(id)[0]!;
  }

  repliesTo(id: string): Message[] {
    return this.received.filter((message) => message.re === id);
  }

  events(name?: string): Message[] {
    return this.received.filter((message) => message.type.startsWith('event:') && (!name || message.type === `event:${name}`));
  }

  answer(event: Message): void {
    this.send({ v: 1, type: 'reply', id: `a${++this.counter}`, re: event.id });
  }

  ack(payload: unknown = { proto: 1, nonce: NONCE, game: { id: SLUG } }): Promise<Message> {
    return this.request('ack', payload);
  }
}

export function initContext(caps: Record<string, number>, kind: GameKind = 'studio'): InitContextBase {
  return {
    env: 'host',
    session: { id: 'gs_abcdefgh', startedAt: 0 },
    game: { id: SLUG, build: '1', kind, channel: 'live' },
    caps: { ...caps },
    audio: { muted: false, volume: 0.8 },
  };
}

const open: MessagePort[] = [];
afterEach(() => {
  for (const port of open.splice(0)) port.close();
});

export interface Started {
  host: BridgeHost;
  game: GamePeer;
  clock: ManualClock;
  errors: Array<[unknown, string]>;
  kills: string[];
  skor: number[];
}

/** A host on one end of a fresh channel and the game peer on the other. */
export function startHost(
  options: Partial<BridgeHostOptions> & { caps?: Record<string, number>; kind?: GameKind } = {},
): Started {
  const { port1, port2 } = new MessageChannel();
  open.push(port1, port2);
  const clock = new ManualClock();
  const errors: Array<[unknown, string]> = [];
  const kills: string[] = [];
  const skor: number[] = [];
  const kind = options.kind ?? 'studio';
  const host = new BridgeHost({
    init: () => initContext(options.caps ?? {}, kind),
    onError: (error, where) => errors.push([error, where]),
    onKill: (reason) => kills.push(reason),
    onSkor: (seconds) => skor.push(seconds),
    clock,
    ...options,
    port: port1,
    nonce: NONCE,
    game: { id: SLUG, build: '1', kind },
  });
  return { host, game: new GamePeer(port2), clock, errors, kills, skor };
}

/** Started and acked. */
export async function ackedHost(options: Parameters<typeof startHost>[0] = {}): Promise<Started> {
  const started = startHost(options);
  const reply = await started.game.ack();
  if (reply.error) throw new Error(`ack failed: ${reply.error.message}`);
  return started;
}
