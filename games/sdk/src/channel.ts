import { FyxSdkError } from './errors';

/** Events the host waits on; the game answers each with a "reply" once its handler has finished. */
const AWAITED = new Set(['pause', 'suspend', 'dispose']);

type EventHandler = (payload: unknown) => unknown;

/**
 * The game's end of the private channel: numbered envelopes out, replies matched to requests,
 * host events dispatched to listeners.
 */
export class Channel {
  private counter = 0;
  private readonly pending = new Map<string, { resolve(value: unknown): void; reject(error: unknown): void }>();
  private readonly listeners = new Map<string, Set<EventHandler>>();
  /** The game's own handler per event; awaited events are answered after it settles. */
  private readonly primary = new Map<string, EventHandler>();

  constructor(private readonly port: MessagePort) {
    port.onmessage = (event) => this.receive(event.data);
  }

  request<T>(type: string, payload: unknown = {}): Promise<T> {
    const id = this.nextId();
    return new Promise<T>((resolve, reject) => {
      this.pending.set(id, { resolve: resolve as (value: unknown) => void, reject });
      this.post({ v: 1, type, id, payload });
    });
  }

  notify(type: string, payload: unknown = {}): void {
    this.post({ v: 1, type, id: this.nextId(), payload });
  }

  /** Sets the game's handler of an event (at most one per event). */
  handle(event: string, handler: EventHandler): void {
    this.primary.set(event, handler);
  }

  on(event: string, handler: EventHandler): () => void {
    let set = this.listeners.get(event);
    if (!set) this.listeners.set(event, (set = new Set()));
    set.add(handler);
    return () => set.delete(handler);
  }

  private nextId(): string {
    this.counter += 1;
    return String(this.counter);
  }

  private post(message: Record<string, unknown>): void {
    try {
      this.port.postMessage(message);
    } catch (error) {
      // A closed port or an uncloneable payload: fail the request rather than leave it hanging.
      const waiting = this.pending.get(message.id as string);
      this.pending.delete(message.id as string);
      waiting?.reject(new FyxSdkError('E_INVALID', error instanceof Error ? error.message : 'cannot send', false));
    }
  }

  private receive(data: unknown): void {
    if (!data || typeof data !== 'object') return;
    const message = data as Record<string, unknown>;
    if (message.v !== 1 || typeof message.type !== 'string' || typeof message.id !== 'string') return;
    if (typeof message.re === 'string') {
      const waiting = this.pending.get(message.re);
      if (!waiting) return;
      this.pending.delete(message.re);
      if (message.error !== undefined) waiting.reject(FyxSdkError.from(message.error));
      else waiting.resolve(message.payload ?? null);
      return;
    }
    if (message.type.startsWith('event:')) void this.dispatch(message.type.slice(6), message.id, message.payload);
  }

  private async dispatch(name: string, id: string, payload: unknown): Promise<void> {
    const own = this.primary.get(name);
    try {
      if (own) await own(payload);
    } catch (error) {
      // The game's handler failed; the host still needs its answer.
      console.warn('[fyx sdk]', name, error);
    }
    for (const listener of [...(this.listeners.get(name) ?? [])]) {
      try {
        listener(payload);
      } catch (error) {
        console.warn('[fyx sdk]', name, error);
      }
    }
    if (AWAITED.has(name)) this.post({ v: 1, type: 'reply', id: this.nextId(), re: id });
  }
}
