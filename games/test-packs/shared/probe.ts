// The control surface of the test packs: speaks the bridge protocol by hand so a test can send
// anything (raw envelopes, requests before ack, wrong acks) and see everything that arrived.
// A test drives it through the frame: `frame.evaluate(() => probe.request(...))`.

export interface ProbeOptions {
  /** When to send "boot": at once, when the test calls boot(), or never. */
  boot: 'now' | 'manual' | 'never';
  /** How awaited events are answered. */
  answer?: 'auto' | 'never';
  /** Where "boot" goes (a nested frame aims past its own parent). */
  target?: () => Window;
}

interface Arrived {
  v?: number;
  type: string;
  id?: string;
  re?: string;
  payload?: unknown;
  error?: unknown;
}

const AWAITED = /^event:(pause|suspend|dispose)$/;

export function startProbe(options: ProbeOptions) {
  const query = new URLSearchParams(location.search);
  const arrived: Arrived[] = [];
  let port: MessagePort | null = null;
  let nonce: string | null = null;
  let counter = 0;
  let answer = query.get('answer') ?? options.answer ?? 'auto';
  const waiters = new Map<string, (reply: Arrived) => void>();

  const onHello = (event: MessageEvent) => {
    const data = event.data as Record<string, unknown> | null;
    if (!data || data.ch !== 'fyx' || data.type !== 'hello' || !event.ports[0]) return;
    arrived.push({ type: 'hello', payload: { nonce: data.nonce, proto: data.proto, origin: event.origin } });
    if (port) return;
    port = event.ports[0];
    nonce = String(data.nonce);
    port.onmessage = (message) => {
      const data = message.data as Arrived;
      arrived.push(data);
      if (typeof data.re === 'string') waiters.get(data.re)?.(data);
      if (answer === 'auto' && AWAITED.test(data.type)) send({ v: 1, type: 'reply', id: `a${++counter}`, re: data.id });
    };
    if (query.get('ack') !== 'manual') void probe.ack();
  };
  addEventListener('message', onHello);

  const send = (message: unknown) => {
    if (!port) throw new Error('no port yet');
    port.postMessage(message);
  };

  const probe = {
    arrived,
    get nonce() {
      return nonce;
    },
    get connected() {
      return port !== null;
    },
    boot() {
      (options.target?.() ?? parent).postMessage({ ch: 'fyx', type: 'boot', proto: 1 }, '*');
    },
    send,
    setAnswer(mode: 'auto' | 'never') {
      answer = mode;
    },
    request(type: string, payload: unknown = {}): Promise<Arrived> {
      const id = `r${++counter}`;
      return new Promise((resolve) => {
        waiters.set(id, resolve);
        send({ v: 1, type, id, payload });
      });
    },
    notify(type: string, payload: unknown = {}) {
      send({ v: 1, type, id: `n${++counter}`, payload });
    },
    ack(overrides: Record<string, unknown> = {}) {
      const gameId = query.get('game') ?? document.documentElement.dataset.game ?? '';
      return probe.request('ack', { proto: 1, nonce, game: { id: gameId }, ...overrides });
    },
    events(name: string) {
      return arrived.filter((message) => message.type === `event:${name}`);
    },
  };
  Object.assign(window, { probe });
  if (options.boot === 'now') probe.boot();
  return probe;
}
