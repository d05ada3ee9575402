// The state behind the contract test server: accounts and tokens, games and
// launch, saves, leaderboards, rewards, blocks, clips and uploads. Routes
// without state here answer their record's example.
import type { RecordName, RouteDescriptor } from '../../../src/contract';
import { examples } from '../../../src/contract/examples';
import type { Clock } from './contract-server';

/** An error answer with its envelope; the status defaults to the code's own. */
export class Failure extends Error {
  constructor(
    readonly code: string,
    message: string,
    readonly detail?: unknown,
    readonly status?: number,
  ) {
    super(message);
  }
}

export interface Account {
  id: string;
  handle: string;
  isGuest: boolean;
  deviceId: string;
  provider: string;
  coins: number;
  claimedToday: boolean;
  firstOpenClaimed: boolean;
  blocked: string[];
}

export interface Answer {
  status?: number;
  body?: unknown;
}

export interface Call {
  params: Readonly<Record<string, string>>;
  query: unknown;
  body: unknown;
  user: Account | undefined;
  search: string;
}

type Handler = (call: Call) => unknown;

const clone = <T>(value: T): T => structuredClone(value);
const example = (name: RecordName): unknown => clone(examples[name]);

export const PLAYABLE_SLUG = 'hex-runner';
export const DISABLED_SLUG = 'old-runner';

export function createWorld(options: { clock: Clock; origin: () => string; tokenTtlMs: number }) {
  const { clock } = options;
  const accounts = new Map<string, Account>();
  const accessTokens = new Map<string, { accountId: string; expiresAt: number }>();
  const refreshTokens = new Map<string, string>();
  const saves = new Map<string, { rev: number; data: string; encoding: string; meta: object; updatedAt: number }>();
  const boards = new Map<string, Map<string, number>>();
  const clips = new Map<string, { likes: Set<string>; title?: string; status: string }>();
  const uploads = new Map<string, { bytes: number; etag: string }>();
  let serial = 0;
  const next = (prefix: string) => `${prefix}${++serial}`;

  const meOf = (account: Account) => ({
    ...example('me') as object,
    id: account.id,
    handle: account.handle,
    isGuest: account.isGuest,
    identities: account.isGuest ? ['guest'] : ['guest', account.provider],
  });
  const walletOf = (account: Account) => ({ ...(example('walletView') as object), coins: account.coins });
  const rewardStateOf = (account: Account) => ({
    ...(example('rewardState') as object),
    claimedToday: account.claimedToday,
    firstOpenClaimed: account.firstOpenClaimed,
  });

  const createAccount = (deviceId: string, provider: string): Account => {
    const account: Account = {
      id: next('u_'),
      handle: `player_${serial}`,
      isGuest: provider === 'guest',
      deviceId,
      provider,
      coins: 1000,
      claimedToday: false,
      firstOpenClaimed: false,
      blocked: [],
    };
    accounts.set(account.id, account);
    return account;
  };

  /** A fresh token pair; refresh tokens rotate, so each is good for one refresh. */
  const issue = (account: Account) => {
    const accessToken = next('access-');
    const refreshToken = `refresh-token-${next('')}-rotating`;
    const expiresAt = clock.now() + options.tokenTtlMs;
    accessTokens.set(accessToken, { accountId: account.id, expiresAt });
    refreshTokens.set(refreshToken, account.id);
    return { accessToken, refreshToken, expiresAt, user: meOf(account) };
  };

  const bootstrapOf = (account: Account) => ({
    me: meOf(account),
    wallet: walletOf(account),
    petek: example('petekView'),
    games: example('gameList'),
    rewards: rewardStateOf(account),
    config: example('clientConfig'),
    heroes: example('heroList'),
    errors: {},
  });

  /** A reward that can be taken once: 100 coins. */
  const claim = (account: Account, taken: 'claimedToday' | 'firstOpenClaimed', day: number) => {
    if (account[taken]) throw new Failure('ALREADY_CLAIMED', 'claimed before');
    account[taken] = true;
    account.coins += 100;
    return { granted: [{ type: 'coins', amount: 100 }], day, wallet: walletOf(account) };
  };

  const signedIn = (call: Call): Account => {
    if (!call.user) throw new Failure('UNAUTHENTICATED', 'sign in first');
    return call.user;
  };

  const game = (slug: string) => {
    if (slug === DISABLED_SLUG) throw new Failure('GAME_DISABLED', 'game is switched off');
    if (slug !== PLAYABLE_SLUG) throw new Failure('NOT_FOUND', 'no such game');
  };

  const storageTicket = (kind: string) => {
    const id = next('up_');
    return { uploadId: id, method: 'PUT', url: `${options.origin()}/storage/${id}`, headers: { 'x-upload-kind': kind }, expiresAt: clock.now() + 600_000 };
  };

  const platformSignIn =
    (provider: string): Handler =>
    ({ body }) =>
      issue(createAccount((body as { deviceId: string }).deviceId, provider));

  const handlers: Record<string, Handler> = {
    'POST /api/v1/auth/guest': ({ body, search }) => {
      const { deviceId } = body as { deviceId: string };
      const account = [...accounts.values()].find((a) => a.isGuest && a.deviceId === deviceId) ?? createAccount(deviceId, 'guest');
      const session = issue(account);
      return search.includes('bootstrap=1') ? { ...session, bootstrap: bootstrapOf(account) } : session;
    },
    'POST /api/v1/auth/refresh': ({ body }) => {
      const { refreshToken } = body as { refreshToken: string };
      const accountId = refreshTokens.get(refreshToken);
      if (!accountId) throw new Failure('UNAUTHENTICATED', 'refresh token not recognised');
      refreshTokens.delete(refreshToken);
      return issue(accounts.get(accountId)!);
    },
    'POST /api/v1/auth/steam': platformSignIn('steam'),
    'POST /api/v1/auth/gamecenter': platformSignIn('gamecenter'),
    'POST /api/v1/auth/playgames': platformSignIn('playgames'),
    'POST /api/v1/auth/apple': platformSignIn('apple'),
    'POST /api/v1/auth/google': platformSignIn('google'),
    'GET /api/v1/me': (call) => meOf(signedIn(call)),
    'GET /api/v1/bootstrap': (call) => bootstrapOf(signedIn(call)),
    'GET /api/v1/wallet': (call) => walletOf(signedIn(call)),
    'GET /api/v1/rewards': (call) => rewardStateOf(signedIn(call)),
    'POST /api/v1/rewards/daily': (call) => claim(signedIn(call), 'claimedToday', 4),
    'POST /api/v1/rewards/first-open': (call) => claim(signedIn(call), 'firstOpenClaimed', 0),
    'GET /api/v1/games/:slug/launch': ({ params }) => {
      game(params.slug!);
      return example('gameLaunch');
    },
    'GET /api/v1/games/:slug': ({ params }) => {
      game(params.slug!);
      return example('gamePublic');
    },
    'GET /api/v1/games/:slug/saves/:slot': (call) => {
      const record = saves.get(`${signedIn(call).id}/${call.params.slug}/${call.params.slot}`);
      return { record: record ? { slot: call.params.slot, ...record } : null };
    },
    'PUT /api/v1/games/:slug/saves/:slot': (call) => {
      const key = `${signedIn(call).id}/${call.params.slug}/${call.params.slot}`;
      const { data, encoding, baseRev, meta } = call.body as { data: string; encoding: string; baseRev?: number; meta?: object };
      const rev = saves.get(key)?.rev ?? 0;
      if (baseRev !== undefined && baseRev !== rev) throw new Failure('REV_CONFLICT', 'save changed', { rev });
      saves.set(key, { rev: rev + 1, data, encoding, meta: meta ?? {}, updatedAt: clock.now() });
      return { rev: rev + 1 };
    },
    'POST /api/v1/games/:slug/leaderboards/:board': (call) => {
      const account = signedIn(call);
      const key = `${call.params.slug}/${call.params.board}`;
      const board = boards.get(key) ?? new Map<string, number>();
      boards.set(key, board);
      const { score } = call.body as { score: number };
      const best = score > (board.get(account.id) ?? -Infinity);
      if (best) board.set(account.id, score);
      const rank = [...board.values()].filter((other) => other > board.get(account.id)!).length + 1;
      return { accepted: true, rank, best };
    },
    'GET /api/v1/games/:slug/leaderboards/:board': (call) => {
      const board = boards.get(`${call.params.slug}/${call.params.board}`) ?? new Map<string, number>();
      const { n } = call.query as { n: number };
      const entries = [...board.entries()]
        .sort(([, a], [, b]) => b - a)
        .slice(0, n)
        .map(([accountId, score], index) => ({
          rank: index + 1,
          score,
          display: String(score),
          player: { name: accounts.get(accountId)!.handle, heroId: 'knight', isMe: accountId === call.user?.id },
        }));
      return { entries };
    },
    'GET /api/v1/blocks': (call) => {
      const account = signedIn(call);
      const { cursor, limit } = call.query as { cursor?: string; limit: number };
      const start = cursor ? Number(cursor.slice(1)) : 0;
      const items = account.blocked.slice(start, start + limit).map((handle) => ({ handle, displayName: handle, heroId: 'knight' }));
      const end = start + limit;
      return { items, next: end < account.blocked.length ? `c${end}` : null };
    },
    'POST /api/v1/blocks/:handle': (call) => {
      const account = signedIn(call);
      if (!account.blocked.includes(call.params.handle!)) account.blocked.push(call.params.handle!);
      return { ok: true };
    },
    'DELETE /api/v1/blocks/:handle': (call) => {
      const account = signedIn(call);
      account.blocked = account.blocked.filter((handle) => handle !== call.params.handle);
      return { ok: true };
    },
    'POST /api/v1/clips': (call) => {
      signedIn(call);
      const clipId = next('clip_');
      clips.set(clipId, { likes: new Set(), status: 'uploading' });
      return {
        clipId,
        uploadId: next('mp_'),
        partSize: 5_000_000,
        parts: [{ n: 1, url: `${options.origin()}/storage/${clipId}-1` }],
        expiresAt: clock.now() + 600_000,
      };
    },
    'POST /api/v1/clips/:id/complete': (call) => {
      const clip = clips.get(call.params.id!);
      if (!clip) throw new Failure('NOT_FOUND', 'no such clip');
      clip.status = 'processing';
      clip.title = (call.body as { title?: string }).title;
      return clipView(call.params.id!, call.user);
    },
    'GET /api/v1/clips/:id': (call) => clipView(call.params.id!, call.user),
    'DELETE /api/v1/clips/:id': (call) => {
      signedIn(call);
      if (!clips.delete(call.params.id!)) throw new Failure('NOT_FOUND', 'no such clip');
      return { ok: true };
    },
    'POST /api/v1/clips/:id/like': (call) => like(call, true),
    'DELETE /api/v1/clips/:id/like': (call) => like(call, false),
    'POST /api/v1/uploads': (call) => {
      signedIn(call);
      return storageTicket((call.body as { kind: string }).kind);
    },
    'POST /api/v1/me/photo': (call) => {
      signedIn(call);
      return storageTicket('photo');
    },
    'POST /api/v1/uploads/:id/complete': (call) => {
      signedIn(call);
      if (!uploads.has(call.params.id!)) throw new Failure('NOT_FOUND', 'nothing was uploaded');
      return example('gameOwnerView');
    },
  };

  function clipView(id: string, user: Account | undefined) {
    const clip = clips.get(id);
    if (!clip) throw new Failure('NOT_FOUND', 'no such clip');
    return {
      ...(example('clipView') as object),
      id,
      status: clip.status,
      title: clip.title,
      likes: clip.likes.size,
      liked: user ? clip.likes.has(user.id) : false,
    };
  }

  function like(call: Call, on: boolean) {
    const account = signedIn(call);
    const clip = clips.get(call.params.id!);
    if (!clip) throw new Failure('NOT_FOUND', 'no such clip');
    if (on) clip.likes.add(account.id);
    else clip.likes.delete(account.id);
    return { liked: on, likes: clip.likes.size };
  }

  return {
    accounts,
    /** The account behind a bearer header; player and admin routes refuse without a live one. */
    authenticate(route: RouteDescriptor, authorization: string | undefined): Account | undefined {
      const token = /^Bearer (.+)$/.exec(authorization ?? '')?.[1];
      const grant = token === undefined ? undefined : accessTokens.get(token);
      const live = grant && grant.expiresAt > clock.now() ? accounts.get(grant.accountId) : undefined;
      if (route.auth === 'public') return live;
      if (!grant) throw new Failure('UNAUTHENTICATED', 'no usable credential');
      if (!live) throw new Failure('TOKEN_EXPIRED', 'access token expired');
      if (route.auth === 'admin') throw new Failure('FORBIDDEN', 'no staff role');
      return live;
    },
    answer(route: RouteDescriptor, call: Call): Answer {
      const handler = handlers[`${route.method} ${route.path}`];
      if (handler) return { body: handler(call) };
      if (route.res === 'binary' || route.res === 'text') return { body: undefined, status: 204 };
      return { body: example(route.res) };
    },
    /** A direct upload to a storage URL handed out in a ticket. */
    storagePut(method: string, id: string, data: Buffer): string {
      if (method !== 'PUT') throw new Failure('BAD_REQUEST', 'storage takes PUT', undefined, 405);
      const etag = `"etag-${id}-${data.length}"`;
      uploads.set(id, { bytes: data.length, etag });
      return etag;
    },
    uploads,
  };
}

export type World = ReturnType<typeof createWorld>;
