// A local stand-in for the Platform API: routes by the contract's route table,
// validates every request and answer against the contract's records, and keeps
// enough state for the client's session, play and content flows.
import { createServer, type IncomingMessage, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import {
  errorStatus, failureCode, matchRoute, routeSchemas, z, type ErrorCode, type RouteDescriptor,
} from '../../../src/contract';
import { createWorld, Failure, type World } from './world';

export interface Clock {
  now(): number;
  advance(ms: number): void;
}

export const createClock = (start = 1_760_000_000_000): Clock => {
  let current = start;
  return { now: () => current, advance: (ms) => void (current += ms) };
};

export interface LoggedRequest {
  method: string;
  /** Path without the query string. */
  path: string;
  query: Record<string, string>;
  /** The raw query string, "" or starting with "?". */
  search: string;
  accept: string | undefined;
  contentType: string | undefined;
  authorization: string | undefined;
  /** Parsed JSON body; undefined when none was sent. */
  body: unknown;
  route: RouteDescriptor | undefined;
  status: number;
  answer: unknown;
}

/** A failure a test makes the server answer instead of the real one. */
export interface Injection {
  /** "METHOD /pattern" of a contract route, or "PUT /storage" for direct uploads. */
  route: string;
  status?: number;
  /** The error envelope; null sends the status with an empty JSON object. */
  envelope?: { code: string; message?: string; detail?: unknown } | null;
  /** A raw, non-JSON body. */
  raw?: string;
  /** Destroys the connection without an answer. */
  drop?: boolean;
  /** Holds the answer until this settles. */
  hold?: Promise<unknown>;
  /** How many matching requests it applies to (default 1). */
  times?: number;
}

export interface ContractServer {
  readonly origin: string;
  readonly clock: Clock;
  readonly world: World;
  readonly log: LoggedRequest[];
  /** Answers the server produced that broke the route's response record; must stay empty. */
  readonly contractFaults: string[];
  inject(injection: Injection): void;
  stop(): Promise<void>;
}

const API_STORAGE = '/storage/';

const envelopeOf = (code: ErrorCode | string, message: string, detail?: unknown) => ({
  error: { code, message, ...(detail !== undefined && { detail }) },
});

function readBody(req: IncomingMessage): Promise<Buffer> {
  return new Promise((resolve, reject) => {
    const chunks: Buffer[] = [];
    req.on('data', (chunk: Buffer) => chunks.push(chunk));
    req.on('end', () => resolve(Buffer.concat(chunks)));
    req.on('error', reject);
  });
}

// Members the client may send beyond a body's declared ones, which the service ignores.
const tolerated: Record<string, string[]> = { 'POST /api/v1/me/hero': ['topId'] };

/** The record with no member outside the ones it declares (only the outer object is checked). */
const strictly = (schema: z.ZodType, extras: string[] = []): z.ZodType =>
  schema instanceof z.ZodObject
    ? schema.extend(Object.fromEntries(extras.map((name) => [name, z.unknown().optional()]))).strict()
    : schema;

function validate(schema: z.ZodType | undefined, value: unknown, what: string, extras?: string[]): unknown {
  if (!schema) {
    const empty = value === undefined || (typeof value === 'object' && value !== null && Object.keys(value).length === 0);
    if (!empty) throw new Failure('VALIDATION', `this route takes no ${what}`);
    return undefined;
  }
  const result = strictly(schema, extras).safeParse(value ?? (what === 'query' ? {} : undefined));
  if (!result.success) {
    throw new Failure(failureCode(result.error), `${what}: ${result.error.issues.map((i) => i.message).join('; ')}`);
  }
  return result.data;
}

export async function startContractServer(options: { clock?: Clock; tokenTtlMs?: number } = {}): Promise<ContractServer> {
  const clock = options.clock ?? createClock();
  const log: LoggedRequest[] = [];
  const contractFaults: string[] = [];
  const injections: Injection[] = [];
  let origin = '';
  const world = createWorld({ clock, origin: () => origin, tokenTtlMs: options.tokenTtlMs ?? 15 * 60_000 });

  const takeInjection = (key: string): Injection | undefined => {
    const index = injections.findIndex((injection) => injection.route === key);
    if (index < 0) return undefined;
    const injection = injections[index]!;
    injection.times = (injection.times ?? 1) - 1;
    if (injection.times <= 0) injections.splice(index, 1);
    return injection;
  };

  async function handle(req: IncomingMessage, res: ServerResponse): Promise<void> {
    const url = new URL(req.url ?? '/', 'http://127.0.0.1');
    const method = req.method ?? 'GET';
    const raw = await readBody(req);
    const entry: LoggedRequest = {
      method,
      path: url.pathname,
      query: Object.fromEntries(url.searchParams),
      search: url.search,
      accept: req.headers.accept,
      contentType: req.headers['content-type'],
      authorization: req.headers.authorization,
      body: undefined,
      route: undefined,
      status: 0,
      answer: undefined,
    };
    log.push(entry);

    const send = (status: number, answer: unknown, headers: Record<string, string> = {}) => {
      entry.status = status;
      entry.answer = answer;
      if (answer === undefined) {
        res.writeHead(status, headers).end();
      } else {
        res.writeHead(status, { 'Content-Type': 'application/json', ...headers }).end(JSON.stringify(answer));
      }
    };
    const fail = (failure: Failure) =>
      send(failure.status ?? errorStatus[failure.code as ErrorCode] ?? 500, envelopeOf(failure.code, failure.message, failure.detail));

    const match = url.pathname.startsWith(API_STORAGE) ? undefined : matchRoute(method, url.pathname);
    entry.route = match?.route;
    const key = match ? `${match.route.method} ${match.route.path}` : `${method} ${url.pathname.startsWith(API_STORAGE) ? '/storage' : url.pathname}`;

    const injection = takeInjection(key);
    if (injection?.hold) await injection.hold.catch(() => undefined);
    if (injection?.drop) {
      req.socket.destroy();
      return;
    }
    if (injection && injection.status !== undefined) {
      entry.status = injection.status;
      if (injection.raw !== undefined) {
        entry.answer = injection.raw;
        res.writeHead(injection.status, { 'Content-Type': 'text/html' }).end(injection.raw);
      } else if (injection.envelope) {
        send(injection.status, envelopeOf(injection.envelope.code, injection.envelope.message ?? 'injected', injection.envelope.detail));
      } else {
        send(injection.status, {});
      }
      return;
    }

    try {
      if (url.pathname.startsWith(API_STORAGE)) {
        const etag = world.storagePut(method, url.pathname.slice(API_STORAGE.length), raw);
        send(200, undefined, { ETag: etag });
        return;
      }
      if (!match) throw new Failure('NOT_FOUND', `no route ${method} ${url.pathname}`);

      let body: unknown;
      if (raw.length > 0) {
        if (!(req.headers['content-type'] ?? '').startsWith('application/json')) {
          throw new Failure('BAD_REQUEST', 'body must be JSON');
        }
        try {
          body = JSON.parse(raw.toString('utf8'));
        } catch {
          throw new Failure('BAD_REQUEST', 'body is not JSON');
        }
        entry.body = body;
      }
      const schemas = routeSchemas(match.route);
      const query = validate(schemas.query, url.search ? entry.query : undefined, 'query');
      const parsedBody = validate(schemas.body, body, 'body', tolerated[key]);
      const user = world.authenticate(match.route, req.headers.authorization);

      const outcome = world.answer(match.route, { params: match.params, query, body: parsedBody, user, search: url.search });
      if (outcome.status === 204) {
        send(204, undefined);
        return;
      }
      const checked = schemas.res?.safeParse(outcome.body);
      if (checked && !checked.success) {
        contractFaults.push(`${key}: ${checked.error.issues.map((i) => `${i.path.join('.')} ${i.message}`).join('; ')}`);
        throw new Failure('INTERNAL', 'answer broke its record');
      }
      send(outcome.status ?? 200, outcome.body);
    } catch (err) {
      if (err instanceof Failure) fail(err);
      else fail(new Failure('INTERNAL', err instanceof Error ? err.message : String(err)));
    }
  }

  const server = createServer((req, res) => {
    handle(req, res).catch((err: unknown) => {
      contractFaults.push(`server error: ${String(err)}`);
      res.destroy();
    });
  });
  await new Promise<void>((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;

  return {
    origin,
    clock,
    world,
    log,
    contractFaults,
    inject: (injection) => void injections.push(injection),
    stop: () =>
      new Promise<void>((resolve, reject) => {
        server.closeAllConnections();
        server.close((err) => (err ? reject(err) : resolve()));
      }),
  };
}
