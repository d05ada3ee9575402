import type { Genre, Platform } from '../contract';
import { createAuthedRequest } from './authed';
import { createBootstrapCache } from './cache';
import { GameNotFound, GameNotPlayable, isApiError } from './errors';
import { launchInfo, type LaunchInfo } from './launch';
import { detectPlatform } from './platform';
import { path, toQuery, type QueryValue } from './query';
import { createSessions, type StoredSession } from './session';
import { safeStorage, type KeyStore } from '../base/storage';
import { createTransport, resultOf, type Fetch } from './transport';
import type { Req, Res } from './types';
import { upload, type UploadTarget } from './upload';
import { settings } from '../base/settings';

export interface HttpApiOptions {
  /** Platform API origin; defaults to the build setting, else the page's own origin. */
  origin?: string;
  fetch?: Fetch;
  store?: KeyStore;
  now?: () => number;
  platform?: Platform;
  locale?: () => string;
  tz?: () => string;
  uuid?: () => string;
}

/** Fields of each platform sign-in; the device id is added by the client. */
export interface SignInFields {
  steam: Omit<Req<'authSteamReq'>, 'deviceId'>;
  gamecenter: Omit<Req<'authGameCenterReq'>, 'deviceId'>;
  playgames: Omit<Req<'authPlayGamesReq'>, 'deviceId'>;
  apple: Omit<Req<'authOAuthReq'>, 'deviceId' | 'platform'> & { platform?: Platform };
  google: Omit<Req<'authOAuthReq'>, 'deviceId' | 'platform'> & { platform?: Platform };
}
export type SignInProvider = keyof SignInFields;

const API = '/api/v1';

const defaultOrigin = (): string => settings.apiOrigin || (globalThis.location?.origin ?? '');

const rootLang = (): string => globalThis.document?.documentElement.lang || 'en';

const timeZone = (): string => {
  try {
    return Intl.DateTimeFormat().resolvedOptions().timeZone || 'UTC';
  } catch {
    return 'UTC';
  }
};

export function createHttpApi(options: HttpApiOptions = {}) {
  const fetcher = options.fetch ?? ((input, init) => globalThis.fetch(input, init));
  const store = options.store ?? safeStorage;
  const now = options.now ?? Date.now;
  const platform = options.platform ?? detectPlatform();
  const locale = options.locale ?? rootLang;
  const tz = options.tz ?? timeZone;
  const uuid = options.uuid ?? (() => crypto.randomUUID());

  const transport = createTransport((options.origin ?? defaultOrigin()).replace(/\/$/, ''), fetcher);
  const cache = createBootstrapCache(now);
  const sessions = createSessions({ store, now, uuid, platform, locale, tz, transport, cache });
  const authedRequest = createAuthedRequest(sessions, transport, cache);

  /** A GET, answered from the bootstrap cache while it holds the key. */
  const read = async <T>(route: string, params?: Record<string, QueryValue>): Promise<T> => {
    const key = route + toQuery(params);
    return (cache.read(key) ?? (await authedRequest('GET', API + key))) as T;
  };
  const post = async <T = void>(route: string, body: object = {}): Promise<T> =>
    (await authedRequest('POST', API + route, body)) as T;
  const put = async <T>(route: string, body: object): Promise<T> => (await authedRequest('PUT', API + route, body)) as T;
  const patch = async <T>(route: string, body: object): Promise<T> =>
    (await authedRequest('PATCH', API + route, body)) as T;
  const del = async <T = void>(route: string, body?: object): Promise<T> =>
    (await authedRequest('DELETE', API + route, body)) as T;
  const nothing = async (request: Promise<unknown>): Promise<void> => {
    await request;
  };

  return {
    // Session and account.
    async adoptSession(session: StoredSession | null): Promise<void> {
      sessions.write(session);
    },
    async bootstrap(): Promise<void> {
      const primings = cache.primings;
      sessions.setBootstrapFlag(true);
      try {
        await sessions.ensureSession();
      } finally {
        sessions.setBootstrapFlag(false);
      }
      if (cache.primings === primings) cache.prime((await authedRequest('GET', `${API}/bootstrap`)) as Res<'bootstrapRes'>);
    },
    async platformSignIn<P extends SignInProvider>(provider: P, fields: SignInFields[P]): Promise<'already' | 'signed-in'> {
      const stored = sessions.read();
      if (stored && !stored.isGuest) return 'already';
      const token = stored ? await sessions.ensureSession().then((s) => s.accessToken, () => undefined) : undefined;
      // The OAuth request record requires the platform; the others have none.
      const extra = provider === 'apple' || provider === 'google' ? { platform } : {};
      const body = { ...extra, ...fields, deviceId: sessions.deviceId() };
      const response = await transport.rawRequest('POST', API + path`/auth/${provider}`, body, token);
      sessions.adopt((await resultOf(response)) as Res<'authSession'>);
      return 'signed-in';
    },
    async signOut(): Promise<void> {
      sessions.write(null);
    },
    me: async () => read<Res<'me'>>('/me'),
    updateMe: async (changes: Req<'meUpdateReq'>) => patch<Res<'me'>>('/me', changes),
    setBirthYear: async (birthYear: number) => post<Res<'me'>>('/me/birth-year', { birthYear }),
    consent: async (kind: Req<'consentReq'>['kind']) => post<Res<'me'>>('/me/consent', { kind }),
    deleteAccount: async () => nothing(del('/me', { confirm: 'DELETE', acknowledgeGemForfeit: true })),
    profile: async (handle: string) => read<Res<'profile'>>(path`/users/${handle}`),
    heroes: async () => (await read<Res<'heroList'>>('/heroes')).heroes,
    pickHero: async (heroId: string, topId?: string) =>
      post<Res<'me'>>('/me/hero', topId === undefined ? { heroId } : { heroId, topId }),
    inventory: async () => (await read<Res<'inventoryList'>>('/inventory')).items,
    loadout: async () => read<Res<'loadout'>>('/loadout'),
    equipMount: async (mountId: string | null) => put<Res<'loadout'>>('/loadout', { mountId }),
    photoTicket: async (contentType: Req<'photoUploadReq'>['contentType'], bytes: number) =>
      post<Res<'uploadTicket'>>('/me/photo', { contentType, bytes }),
    upload: async (ticket: UploadTarget, data: BodyInit) => upload(fetcher, ticket, data),
    pushToken: async (token: string, tokenPlatform: Platform) =>
      nothing(put('/push-tokens', { platform: tokenPlatform, token, locale: locale(), tz: tz() })),
    config: async () => {
      const { flags, locales } = await read<Res<'clientConfig'>>('/config');
      return { flags, locales };
    },
    fullConfig: async () => read<Res<'clientConfig'>>('/config'),
    async ping(): Promise<boolean> {
      try {
        return (await transport.rawRequest('GET', `${API}/health`)).ok;
      } catch {
        return false;
      }
    },

    // Home and catalogue.
    wallet: async () => read<Res<'walletView'>>('/wallet'),
    petek: async () => read<Res<'petekView'>>('/petek'),
    putPetek: async (edit: Req<'petekEditReq'>) => put<Res<'petekView'>>('/petek', edit),
    resetPetek: async () => post<Res<'petekView'>>('/petek/reset'),
    games: async () => (await read<Res<'gameList'>>('/games', { limit: 100 })).items,
    gamesPage: async ({ cursor, category }: { cursor?: string; category?: Genre } = {}) =>
      read<Res<'gameList'>>('/games', { cursor, category, limit: 30 }),
    gamePublic: async (slug: string) => read<Res<'gamePublic'>>(path`/games/${slug}`),
    categories: async () => read<Res<'categoryList'>>('/discover/categories'),
    dailyClaimable: async () => (await read<Res<'rewardState'>>('/rewards')).claimedToday === false,
    eventActive: async () => (await read<Res<'clientConfig'>>('/config')).flags.events === true,

    // Play.
    async gameLaunch(slug: string): Promise<LaunchInfo> {
      try {
        return launchInfo(slug, await read<Res<'gameLaunch'>>(path`/games/${slug}/launch`), locale());
      } catch (err) {
        if (isApiError(err, 'NOT_FOUND')) throw new GameNotFound(slug);
        if (isApiError(err, 'GAME_DISABLED')) throw new GameNotPlayable(slug);
        throw err;
      }
    },
    playStart: async (slug: string) =>
      post<Res<'playStartRes'>>('/play/start', { gameSlug: slug, platform, clientSessionId: uuid() }),
    playHeartbeat: async (playSessionId: string, activeSeconds: number, visible: boolean) =>
      nothing(post('/play/heartbeat', { playSessionId, activeSeconds, visible })),
    playEnd: async (playSessionId: string, activeSeconds: number) =>
      nothing(post('/play/end', { playSessionId, activeSeconds })),
    saveLoad: async (slug: string, slot: string) =>
      (await read<Res<'saveLoadRes'>>(path`/games/${slug}/saves/${slot}`)).record,
    saveWrite: async (slug: string, slot: string, body: Req<'saveWriteReq'>) =>
      put<Res<'saveWriteRes'>>(path`/games/${slug}/saves/${slot}`, body),
    boardSubmit: async (slug: string, board: string, score: number, idemKey?: string) =>
      post<Res<'scoreSubmitRes'>>(path`/games/${slug}/leaderboards/${board}`, { score, idemKey }),
    boardTop: async (slug: string, board: string, scope: Req<'leaderboardQuery'>['scope'], n: number) =>
      (await read<Res<'leaderboardPage'>>(path`/games/${slug}/leaderboards/${board}`, { scope, n })).entries,
    gameToken: async (slug: string, audience: string) =>
      post<Res<'gameTokenRes'>>('/token', { gameSlug: slug, audience }),

    // Economy.
    rewards: async () => read<Res<'rewardState'>>('/rewards'),
    claimFirstOpen: async () => post<Res<'rewardClaimRes'>>('/rewards/first-open'),
    claimDaily: async (zone: string, localDate: string) =>
      post<Res<'rewardClaimRes'>>('/rewards/daily', { tz: zone, localDate }),
    missions: async () => (await read<Res<'missionList'>>('/missions')).items,
    claimMission: async (id: string) => post<Res<'rewardClaimRes'>>(path`/missions/${id}/claim`),
    gemPacks: async () => read<Res<'gemPackList'>>('/store/gem-packs'),
    checkoutUrl: async (packId: string, successPath: string, cancelPath: string) =>
      (await post<Res<'stripeCheckoutRes'>>('/stripe/checkout', { packId, successPath, cancelPath })).url,
    iapApple: async (productId: string, signedTransaction: string) =>
      post<Res<'purchaseGrant'>>('/iap/apple', { productId, signedTransaction }),
    iapGoogle: async (productId: string, purchaseToken: string, orderId?: string) =>
      post<Res<'purchaseGrant'>>('/iap/google', { productId, purchaseToken, orderId }),
    iapRestore: async (storeName: Req<'iapRestoreReq'>['store'], transactions: Req<'iapRestoreReq'>['transactions']) =>
      (await post<Res<'purchaseGrantList'>>('/iap/restore', { store: storeName, transactions })).grants,
    adStart: async (body: Req<'adStartReq'>) => post<Res<'adStartRes'>>('/ads/rewarded/start', body),
    adComplete: async (body: Req<'adCompleteReq'>) => post<Res<'adReceipt'>>('/ads/rewarded/complete', body),
    adRedeem: async (body: Req<'adRedeemReq'>) => post<Res<'adRedeemRes'>>('/ads/rewarded/redeem', body),

    // Social, clips and messages.
    feed: async ({ cursor, following }: { cursor?: string; following?: boolean } = {}) =>
      read<Res<'clipFeedPage'>>('/discover/feed', { cursor, following }),
    userClips: async (handle: string, cursor?: string) =>
      read<Res<'clipFeedPage'>>(path`/users/${handle}/clips`, { cursor }),
    clip: async (id: string) => read<Res<'clipView'>>(path`/clips/${id}`),
    likeClip: async (id: string, liked: boolean) =>
      liked ? post<Res<'clipLikeState'>>(path`/clips/${id}/like`) : del<Res<'clipLikeState'>>(path`/clips/${id}/like`),
    clipCreate: async (body: Req<'clipCreateReq'>) => post<Res<'clipUploadTicket'>>('/clips', body),
    clipComplete: async (id: string, uploadId: string, parts: Req<'clipCompleteReq'>['parts'], title?: string) =>
      post<Res<'clipView'>>(path`/clips/${id}/complete`, { uploadId, parts, title }),
    deleteClip: async (id: string) => nothing(del(path`/clips/${id}`)),
    follow: async (handle: string, on: boolean) =>
      on ? post<Res<'followState'>>(path`/follows/${handle}`) : del<Res<'followState'>>(path`/follows/${handle}`),
    followers: async (handle: string, cursor?: string) => read<Res<'userList'>>(path`/users/${handle}/followers`, { cursor }),
    following: async (handle: string, cursor?: string) => read<Res<'userList'>>(path`/users/${handle}/following`, { cursor }),
    blocks: async (cursor?: string) => read<Res<'userList'>>('/blocks', { cursor }),
    block: async (handle: string, on: boolean) => nothing(on ? post(path`/blocks/${handle}`) : del(path`/blocks/${handle}`)),
    conversations: async () => (await read<Res<'conversationList'>>('/conversations')).items,
    openConversation: async (handle: string) => post<Res<'conversationView'>>('/conversations', { handle }),
    messages: async (id: string, cursor?: string) => read<Res<'messagePage'>>(path`/conversations/${id}/messages`, { cursor }),
    sendMessage: async (id: string, text: string, idemKey: string) =>
      post<Res<'messageView'>>(path`/conversations/${id}/messages`, { text, idemKey }),
    deleteMessage: async (id: string) => nothing(del(path`/messages/${id}`)),
    report: async (body: Req<'reportCreateReq'>) => post<Res<'reportCreated'>>('/reports', body),
    notifications: async () => (await read<Res<'notificationList'>>('/notifications')).items,
    markSeen: async (ids: Req<'notificationSeenReq'>['ids']) => nothing(post('/notifications/seen', { ids })),
    notifPrefs: async () => read<Res<'notifPrefs'>>('/settings/notifications'),
    setNotifPrefs: async (prefs: Req<'notifPrefs'>) => put<Res<'notifPrefs'>>('/settings/notifications', prefs),
    invite: async () => post<Res<'inviteView'>>('/invites'),
    redeemInvite: async (code: string) => nothing(post('/invites/redeem', { code })),

    // Make and publish.
    makeQuote: async () => read<Res<'makeQuote'>>('/make/quote'),
    makeList: async () => (await read<Res<'makeList'>>('/make')).items,
    makeCreate: async (prompt: string, mode: Req<'makeCreateReq'>['mode'], useFree: boolean, idemKey: string) =>
      post<Res<'makeView'>>('/make', { prompt, mode, useFree, idemKey }),
    makeGet: async (id: string) => read<Res<'makeView'>>(path`/make/${id}`),
    makeEdit: async (id: string, prompt: string, idemKey: string) =>
      post<Res<'makeView'>>(path`/make/${id}/edit`, { prompt, idemKey }),
    makePublish: async (id: string) => post<Res<'gameOwnerView'>>(path`/make/${id}/publish`),
    uploadCreate: async (body: Req<'uploadCreateReq'>) => post<Res<'uploadTicket'>>('/uploads', body),
    uploadComplete: async (id: string, body: Omit<Req<'uploadCompleteReq'>, 'uploadId'>) =>
      post<Res<'gameOwnerView'>>(path`/uploads/${id}/complete`, { ...body, uploadId: id }),
    myGames: async () => (await read<Res<'gameOwnerList'>>('/me/games')).items,
    submitGame: async (slug: string) => post<Res<'gameOwnerView'>>(path`/me/games/${slug}/submit`),
  };
}

export type HttpApi = ReturnType<typeof createHttpApi>;

/** Members only the HTTP client has; callers test for them before use. */
type OptionalMember = 'bootstrap' | 'platformSignIn' | 'adoptSession' | 'pushToken' | 'adStart' | 'adComplete' | 'adRedeem';

/** The surface every Platform API implementation offers. */
export type PlatformApi = Omit<HttpApi, OptionalMember> & Partial<Pick<HttpApi, OptionalMember>>;
