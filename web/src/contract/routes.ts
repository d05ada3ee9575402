import type { z } from './config';
import { records, type RecordName } from './records';

export type Method = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';
export type Auth = 'public' | 'player' | 'admin';
/** The delivery phase that introduced a route; documentation only. */
export type Phase = '0' | '1' | '2' | '3' | '4a' | '4b' | '5' | '6' | '7b' | '8' | '9' | '10' | '11' | '13' | '14';
/** Whose signature a webhook route checks. */
export type Verifier = 'stripe' | 'apple' | 'google' | 'levelplay' | 'applixir';
/** `binary` and `text` are raw file bodies rather than JSON records. */
export type ResponseName = RecordName | 'binary' | 'text';

export interface RouteFlags {
  readonly body?: RecordName;
  readonly query?: RecordName;
  /** Needs an age-cleared player: AGE_REQUIRED without a birth year, AGE_BLOCKED when too young. */
  readonly ageGate?: true;
  /** Every call is written to the audit log. */
  readonly audit?: true;
  readonly verify?: Verifier;
  /**
   * An admin route reachable before the authenticator step: staff must be able
   * to read their own state and enrol or verify, or the step locks them out.
   */
  readonly beforeTotp?: true;
}

export interface RouteDescriptor extends RouteFlags {
  readonly ws: Phase;
  readonly method: Method;
  /** Placeholders such as ":slug" stand for one percent-encoded segment. */
  readonly path: string;
  readonly auth: Auth;
  readonly res: ResponseName;
}

const route = (ws: Phase, method: Method, path: string, auth: Auth, res: ResponseName, flags: RouteFlags = {}) =>
  Object.freeze<RouteDescriptor>({ ws, method, path, auth, res, ...flags });

/** The whole Platform API surface, in declaration order. */
export const routes: readonly RouteDescriptor[] = Object.freeze([
  route('0', 'GET', '/api/v1/health', 'public', 'health'),
  route('4a', 'GET', '/api/v1/config', 'public', 'clientConfig'),
  route('1', 'GET', '/.well-known/jwks.json', 'public', 'jwks'),
  route('1', 'POST', '/api/v1/auth/guest', 'public', 'authGuestSession', { body: 'authGuestReq', query: 'authGuestQuery' }),
  route('1', 'POST', '/api/v1/auth/gamecenter', 'public', 'authSession', { body: 'authGameCenterReq' }),
  route('1', 'POST', '/api/v1/auth/playgames', 'public', 'authSession', { body: 'authPlayGamesReq' }),
  route('1', 'POST', '/api/v1/auth/steam', 'public', 'authSession', { body: 'authSteamReq' }),
  route('1', 'POST', '/api/v1/auth/apple', 'public', 'authSession', { body: 'authOAuthReq' }),
  route('1', 'POST', '/api/v1/auth/google', 'public', 'authSession', { body: 'authOAuthReq' }),
  route('1', 'POST', '/api/v1/auth/refresh', 'public', 'authSession', { body: 'authRefreshReq' }),
  route('1', 'POST', '/api/v1/auth/logout', 'player', 'ok'),
  route('1', 'POST', '/api/v1/auth/link', 'player', 'me', { body: 'authLinkReq' }),
  route('1', 'GET', '/api/v1/me', 'player', 'me'),
  route('1', 'PATCH', '/api/v1/me', 'player', 'me', { body: 'meUpdateReq' }),
  route('1', 'POST', '/api/v1/me/birth-year', 'player', 'me', { body: 'birthYearReq' }),
  route('1', 'POST', '/api/v1/me/consent', 'player', 'me', { body: 'consentReq' }),
  route('1', 'DELETE', '/api/v1/me', 'player', 'ok', { body: 'deleteAccountReq' }),
  route('1', 'POST', '/api/v1/token', 'player', 'gameTokenRes', { body: 'gameTokenReq' }),
  route('1', 'GET', '/api/v1/users/:handle', 'public', 'profile'),
  route('2', 'GET', '/api/v1/wallet', 'player', 'walletView'),
  route('2', 'GET', '/api/v1/wallet/ledger', 'player', 'ledgerPage', { query: 'ledgerQuery' }),
  route('2', 'GET', '/api/v1/store/gem-packs', 'public', 'gemPackList'),
  route('2', 'POST', '/api/v1/iap/apple', 'player', 'purchaseGrant', { body: 'iapAppleReq', ageGate: true }),
  route('2', 'POST', '/api/v1/iap/google', 'player', 'purchaseGrant', { body: 'iapGoogleReq', ageGate: true }),
  route('2', 'POST', '/api/v1/iap/restore', 'player', 'purchaseGrantList', { body: 'iapRestoreReq' }),
  route('2', 'POST', '/api/v1/stripe/checkout', 'player', 'stripeCheckoutRes', { body: 'stripeCheckoutReq', ageGate: true }),
  route('2', 'POST', '/api/v1/webhooks/stripe', 'public', 'ok', { verify: 'stripe' }),
  route('2', 'POST', '/api/v1/webhooks/apple', 'public', 'ok', { verify: 'apple' }),
  route('2', 'POST', '/api/v1/webhooks/google', 'public', 'ok', { verify: 'google' }),
  route('3', 'GET', '/api/v1/games/:slug/launch', 'player', 'gameLaunch'),
  route('3', 'POST', '/api/v1/play/start', 'player', 'playStartRes', { body: 'playStartReq' }),
  route('3', 'POST', '/api/v1/play/heartbeat', 'player', 'ok', { body: 'playHeartbeatReq' }),
  route('3', 'POST', '/api/v1/play/end', 'player', 'ok', { body: 'playEndReq' }),
  route('3', 'GET', '/api/v1/games/:slug/saves/:slot', 'player', 'saveLoadRes'),
  route('3', 'PUT', '/api/v1/games/:slug/saves/:slot', 'player', 'saveWriteRes', { body: 'saveWriteReq' }),
  route('3', 'GET', '/api/v1/games/:slug/items', 'player', 'gameItemList'),
  route('3', 'POST', '/api/v1/games/:slug/purchase', 'player', 'gamePurchaseRes', { body: 'gamePurchaseReq', ageGate: true }),
  route('3', 'GET', '/api/v1/games/:slug/entitlements', 'player', 'entitlementList'),
  route('3', 'POST', '/api/v1/games/:slug/entitlements/:id/consume', 'player', 'ok'),
  route('3', 'POST', '/api/v1/games/:slug/claim', 'player', 'claimRes', { body: 'claimReq' }),
  route('3', 'POST', '/api/v1/games/:slug/leaderboards/:board', 'player', 'scoreSubmitRes', { body: 'scoreSubmitReq' }),
  route('3', 'GET', '/api/v1/games/:slug/leaderboards/:board', 'public', 'leaderboardPage', { query: 'leaderboardQuery' }),
  route('3', 'GET', '/api/v1/games/:slug/skor', 'player', 'skorGameView'),
  route('3', 'POST', '/api/v1/games/:slug/analytics', 'player', 'ok', { body: 'analyticsBatch' }),
  route('3', 'GET', '/api/v1/loadout', 'player', 'loadout'),
  route('3', 'PUT', '/api/v1/loadout', 'player', 'loadout', { body: 'equipReq' }),
  route('4a', 'GET', '/api/v1/bootstrap', 'player', 'bootstrapRes'),
  route('4a', 'GET', '/api/v1/petek', 'player', 'petekView'),
  route('4a', 'PUT', '/api/v1/petek', 'player', 'petekView', { body: 'petekEditReq' }),
  route('4a', 'POST', '/api/v1/petek/reset', 'player', 'petekView'),
  route('4b', 'GET', '/api/v1/discover/feed', 'public', 'clipFeedPage', { query: 'clipFeedQuery' }),
  route('4b', 'GET', '/api/v1/discover/categories', 'public', 'categoryList'),
  route('4b', 'GET', '/api/v1/games', 'public', 'gameList', { query: 'gameListQuery' }),
  route('4b', 'GET', '/api/v1/games/:slug', 'public', 'gamePublic'),
  route('4b', 'GET', '/api/v1/heroes', 'public', 'heroList'),
  route('4b', 'POST', '/api/v1/me/hero', 'player', 'me', { body: 'heroPickReq' }),
  route('4b', 'POST', '/api/v1/me/photo', 'player', 'uploadTicket', { body: 'photoUploadReq' }),
  route('4b', 'GET', '/api/v1/inventory', 'player', 'inventoryList'),
  route('5', 'POST', '/api/v1/follows/:handle', 'player', 'followState'),
  route('5', 'DELETE', '/api/v1/follows/:handle', 'player', 'followState'),
  route('5', 'GET', '/api/v1/users/:handle/followers', 'public', 'userList', { query: 'userListQuery' }),
  route('5', 'GET', '/api/v1/users/:handle/following', 'public', 'userList', { query: 'userListQuery' }),
  route('5', 'GET', '/api/v1/blocks', 'player', 'userList', { query: 'userListQuery' }),
  route('5', 'POST', '/api/v1/blocks/:handle', 'player', 'ok'),
  route('5', 'DELETE', '/api/v1/blocks/:handle', 'player', 'ok'),
  route('5', 'GET', '/api/v1/conversations', 'player', 'conversationList'),
  route('5', 'POST', '/api/v1/conversations', 'player', 'conversationView', { body: 'conversationOpenReq', ageGate: true }),
  route('5', 'GET', '/api/v1/conversations/:id/messages', 'player', 'messagePage', { query: 'pageQuery' }),
  route('5', 'POST', '/api/v1/conversations/:id/messages', 'player', 'messageView', { body: 'messageSendReq', ageGate: true }),
  route('5', 'DELETE', '/api/v1/messages/:id', 'player', 'ok'),
  route('5', 'POST', '/api/v1/reports', 'player', 'reportCreated', { body: 'reportCreateReq' }),
  route('5', 'GET', '/api/v1/notifications', 'player', 'notificationList'),
  route('5', 'POST', '/api/v1/notifications/seen', 'player', 'ok', { body: 'notificationSeenReq' }),
  route('5', 'PUT', '/api/v1/push-tokens', 'player', 'ok', { body: 'pushTokenReq' }),
  route('5', 'POST', '/api/v1/ws/ticket', 'player', 'wsTicket'),
  route('6', 'POST', '/api/v1/clips', 'player', 'clipUploadTicket', { body: 'clipCreateReq', ageGate: true }),
  route('6', 'POST', '/api/v1/clips/:id/complete', 'player', 'clipView', { body: 'clipCompleteReq' }),
  route('6', 'GET', '/api/v1/clips/:id', 'public', 'clipView'),
  route('6', 'DELETE', '/api/v1/clips/:id', 'player', 'ok'),
  route('6', 'POST', '/api/v1/clips/:id/like', 'player', 'clipLikeState'),
  route('6', 'DELETE', '/api/v1/clips/:id/like', 'player', 'clipLikeState'),
  route('6', 'GET', '/api/v1/users/:handle/clips', 'public', 'clipFeedPage', { query: 'clipFeedQuery' }),
  route('7b', 'GET', '/api/v1/make/quote', 'player', 'makeQuote'),
  route('7b', 'GET', '/api/v1/make', 'player', 'makeList'),
  route('7b', 'POST', '/api/v1/make', 'player', 'makeView', { body: 'makeCreateReq' }),
  route('7b', 'GET', '/api/v1/make/:id', 'player', 'makeView'),
  route('7b', 'POST', '/api/v1/make/:id/edit', 'player', 'makeView', { body: 'makeEditReq' }),
  route('7b', 'POST', '/api/v1/make/:id/publish', 'player', 'gameOwnerView', { ageGate: true }),
  route('7b', 'POST', '/api/v1/invites', 'player', 'inviteView'),
  route('7b', 'POST', '/api/v1/invites/redeem', 'player', 'ok', { body: 'inviteRedeemReq' }),
  route('8', 'POST', '/api/v1/uploads', 'player', 'uploadTicket', { body: 'uploadCreateReq', ageGate: true }),
  route('8', 'POST', '/api/v1/uploads/:id/complete', 'player', 'gameOwnerView', { body: 'uploadCompleteReq', ageGate: true }),
  route('8', 'GET', '/api/v1/me/games', 'player', 'gameOwnerList'),
  route('8', 'PATCH', '/api/v1/me/games/:slug', 'player', 'gameOwnerView', { body: 'gameMetaUpdateReq' }),
  route('8', 'POST', '/api/v1/me/games/:slug/submit', 'player', 'gameOwnerView', { ageGate: true }),
  route('9', 'POST', '/api/v1/ads/rewarded/start', 'player', 'adStartRes', { body: 'adStartReq' }),
  route('9', 'POST', '/api/v1/ads/rewarded/complete', 'player', 'adReceipt', { body: 'adCompleteReq' }),
  route('9', 'POST', '/api/v1/ads/rewarded/redeem', 'player', 'adRedeemRes', { body: 'adRedeemReq' }),
  route('9', 'GET', '/api/v1/webhooks/levelplay', 'public', 'ok', { verify: 'levelplay' }),
  route('9', 'GET', '/api/v1/webhooks/applixir', 'public', 'ok', { verify: 'applixir' }),
  route('10', 'GET', '/api/v1/rewards', 'player', 'rewardState'),
  route('10', 'POST', '/api/v1/rewards/first-open', 'player', 'rewardClaimRes'),
  route('10', 'POST', '/api/v1/rewards/daily', 'player', 'rewardClaimRes', { body: 'dailyClaimReq' }),
  route('10', 'GET', '/api/v1/missions', 'player', 'missionList'),
  route('10', 'POST', '/api/v1/missions/:id/claim', 'player', 'rewardClaimRes'),
  route('10', 'GET', '/api/v1/skor/top', 'public', 'skorBoard', { query: 'skorBoardQuery' }),
  route('10', 'GET', '/api/v1/settings/notifications', 'player', 'notifPrefs'),
  route('10', 'PUT', '/api/v1/settings/notifications', 'player', 'notifPrefs', { body: 'notifPrefs' }),
  route('11', 'GET', '/api/v1/admin/me', 'admin', 'adminMe', { beforeTotp: true }),
  route('11', 'POST', '/api/v1/admin/totp/verify', 'admin', 'adminMe', { body: 'totpVerifyReq', audit: true, beforeTotp: true }),
  route('11', 'POST', '/api/v1/admin/totp/enrol', 'admin', 'totpEnrolRes', { audit: true, beforeTotp: true }),
  route('11', 'POST', '/api/v1/admin/totp/enrol/confirm', 'admin', 'adminMe', { body: 'totpVerifyReq', audit: true, beforeTotp: true }),
  route('11', 'GET', '/api/v1/admin/insights', 'admin', 'adminInsights'),
  route('11', 'GET', '/api/v1/admin/review', 'admin', 'reviewQueue', { query: 'reviewQueueQuery' }),
  route('11', 'POST', '/api/v1/admin/review/:kind/:id', 'admin', 'reviewItem', { body: 'reviewDecisionReq', audit: true }),
  route('11', 'GET', '/api/v1/admin/reports', 'admin', 'reportPage', { query: 'reportQuery' }),
  route('11', 'POST', '/api/v1/admin/reports/:id', 'admin', 'reportView', { body: 'reportActionReq', audit: true }),
  route('11', 'GET', '/api/v1/admin/takedowns', 'admin', 'takedownPage', { query: 'takedownQuery' }),
  route('11', 'POST', '/api/v1/admin/takedowns', 'admin', 'takedownView', { body: 'takedownCreateReq', audit: true }),
  route('11', 'POST', '/api/v1/admin/takedowns/:id/restore', 'admin', 'takedownView', { body: 'takedownRestoreReq', audit: true }),
  route('11', 'GET', '/api/v1/admin/safety-cases', 'admin', 'safetyCasePage', { query: 'safetyCaseQuery' }),
  route('11', 'POST', '/api/v1/admin/safety-cases/:id/filed', 'admin', 'safetyCaseView', { body: 'safetyFiledReq', audit: true }),
  route('11', 'GET', '/api/v1/admin/users', 'admin', 'adminUserPage', { query: 'adminUserQuery' }),
  route('11', 'GET', '/api/v1/admin/users/:id', 'admin', 'adminUserFile'),
  route('11', 'POST', '/api/v1/admin/users/:id/ban', 'admin', 'adminUserFile', { body: 'banReq', audit: true }),
  route('11', 'POST', '/api/v1/admin/users/:id/unban', 'admin', 'adminUserFile', { body: 'adminNoteReq', audit: true }),
  route('11', 'POST', '/api/v1/admin/users/:id/mute', 'admin', 'adminUserFile', { body: 'muteReq', audit: true }),
  route('11', 'POST', '/api/v1/admin/users/:id/delete', 'admin', 'ok', { body: 'adminNoteReq', audit: true }),
  route('11', 'GET', '/api/v1/admin/users/:id/export', 'admin', 'accountExport', { audit: true }),
  route('11', 'GET', '/api/v1/admin/ai-spend', 'admin', 'aiSpendReport', { query: 'aiSpendQuery' }),
  route('11', 'PUT', '/api/v1/admin/ai-budget', 'admin', 'aiSpendReport', { body: 'aiBudgetReq', audit: true }),
  route('11', 'GET', '/api/v1/admin/ledger', 'admin', 'adminLedgerPage', { query: 'adminLedgerQuery' }),
  route('11', 'GET', '/api/v1/admin/audit', 'admin', 'auditPage', { query: 'auditQuery' }),
  route('11', 'GET', '/api/v1/admin/games', 'admin', 'adminGamePage', { query: 'adminGameQuery' }),
  route('11', 'POST', '/api/v1/admin/games/:slug/kill', 'admin', 'gameOwnerView', { body: 'killSwitchReq', audit: true }),
  route('11', 'GET', '/api/v1/admin/core-requests', 'admin', 'coreRequestList'),
  route('11', 'GET', '/api/v1/admin/flags', 'admin', 'flagList'),
  route('11', 'PUT', '/api/v1/admin/flags/:key', 'admin', 'flagView', { body: 'flagSetReq', audit: true }),
  route('14', 'POST', '/api/ota/check', 'public', 'otaCheckRes', { body: 'otaCheckReq' }),
  route('14', 'POST', '/api/ota/report', 'public', 'ok', { body: 'otaReportReq' }),
  route('14', 'GET', '/api/ota/files/:file', 'public', 'binary'),
  route('14', 'GET', '/api/ota/objects/:hash', 'public', 'binary'),
  route('13', 'GET', '/api/v1/seo/head', 'public', 'seoHead', { query: 'seoHeadQuery' }),
  route('13', 'GET', '/sitemap.xml', 'public', 'text'),
  route('13', 'GET', '/robots.txt', 'public', 'text'),
  route('13', 'GET', '/llms.txt', 'public', 'text'),
]);

export const API_BASE = '/api/v1';

/** The schemas a route names; `res` is absent for raw file bodies. */
export const routeSchemas = (descriptor: RouteDescriptor): { body?: z.ZodType; query?: z.ZodType; res?: z.ZodType } => ({
  body: descriptor.body && records[descriptor.body],
  query: descriptor.query && records[descriptor.query],
  res: descriptor.res === 'binary' || descriptor.res === 'text' ? undefined : records[descriptor.res],
});

export interface RouteMatch {
  readonly route: RouteDescriptor;
  /** Decoded path parameters, by placeholder name without the colon. */
  readonly params: Readonly<Record<string, string>>;
}

const segmentsOf = (path: string): string[] => path.split('/').slice(1);

const compiled = routes.map((descriptor) => ({ descriptor, segments: segmentsOf(descriptor.path) }));

const decodeSegment = (segment: string): string | undefined => {
  try {
    return decodeURIComponent(segment);
  } catch {
    return undefined;
  }
};

const matchSegments = (pattern: string[], actual: string[]): Record<string, string> | undefined => {
  if (pattern.length !== actual.length) return undefined;
  const params: Record<string, string> = {};
  for (const [index, part] of pattern.entries()) {
    const segment = actual[index]!;
    if (part.startsWith(':')) {
      const value = segment === '' ? undefined : decodeSegment(segment);
      if (value === undefined) return undefined;
      params[part.slice(1)] = value;
    } else if (part !== segment) {
      return undefined;
    }
  }
  return params;
};

// "/api/v1/make/quote" also fits "/api/v1/make/:id": a literal segment wins over
// a placeholder at the first position where two matching routes differ.
const moreSpecific = (a: string[], b: string[]): number => {
  for (const [index, part] of a.entries()) {
    const aParam = part.startsWith(':');
    const bParam = b[index]!.startsWith(':');
    if (aParam !== bParam) return aParam ? 1 : -1;
  }
  return 0;
};

/** The route and parameters of a concrete request path (a query string or fragment is ignored). */
export const matchRoute = (method: string, path: string): RouteMatch | undefined => {
  if (!path.startsWith('/')) return undefined;
  const actual = segmentsOf(path.replace(/[?#].*$/, ''));
  const upper = method.toUpperCase();
  let best: { segments: string[]; match: RouteMatch } | undefined;
  for (const { descriptor, segments } of compiled) {
    if (descriptor.method !== upper) continue;
    const params = matchSegments(segments, actual);
    if (!params) continue;
    if (!best || moreSpecific(segments, best.segments) < 0) best = { segments, match: { route: descriptor, params } };
  }
  return best?.match;
};

/** The descriptor of a concrete request path, or undefined when no route fits. */
export const routeFor = (method: string, path: string): RouteDescriptor | undefined => matchRoute(method, path)?.route;
