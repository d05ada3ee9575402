// The operations side: dashboard figures, AI spending and budget, ledger, audit log, the game list
// with its kill switch, missing game cores and feature flags.
import type {
  AdminGameQuery, AdminLedgerQuery, AiBudgetReq, AiSpendQuery, AuditQuery, FlagSetReq, KillSwitchReq,
} from '../../contract';
import { flagKey } from '../../contract';
import { ServiceError } from './reply';
import { audit, pageOf, type Call, type Handler, type Service } from './service';
import { spendReport, spentToday, weekReport } from './spend';
import { disableGame, enableGame, gameBySlug, newestFirst } from './world';

/** Dashboard figures the sample world is too small to produce. */
const SAMPLE_FIGURES = { players: 48_200, dau: 3_912, wau: 14_388, makesToday: 37, makesFailed: 3, revenueCents: 18_450 };

function insights(service: Service) {
  const { state } = service;
  const now = service.now();
  const pending = state.reviews.filter((item) => item.state === 'pending');
  const open = state.reports.filter((report) => report.state === 'open');
  const waiting = state.reports.filter((report) => report.state === 'open' || report.state === 'assigned');
  return {
    players: { total: SAMPLE_FIGURES.players + state.users.length, dau: SAMPLE_FIGURES.dau, wau: SAMPLE_FIGURES.wau },
    makes: { today: SAMPLE_FIGURES.makesToday, failed: SAMPLE_FIGURES.makesFailed },
    reviewQueue: { pending: pending.length, overdue: pending.filter((item) => item.dueAt < now).length },
    reports: { open: open.length, overdue: waiting.filter((report) => report.dueAt < now).length },
    revenue: { todayUsdCents: SAMPLE_FIGURES.revenueCents },
    aiSpend: { todayUsd: spentToday(now) },
  };
}

const includes = (text: string, part: string | undefined): boolean =>
  !part || text.toLowerCase().includes(part.trim().toLowerCase());

function setFlag(service: Service, { params, body, caller }: Call<FlagSetReq>) {
  const key = flagKey.safeParse(params.key);
  if (!key.success) throw new ServiceError('VALIDATION', 'a flag key is 2 to 64 of a-z, 0-9, "_", ".", ":" and "-"');
  if ((body.scope === 'global') !== (body.scopeId === null)) {
    throw new ServiceError('VALIDATION', 'a global flag has no scope id; a platform or game flag needs one');
  }
  const { flags } = service.state;
  const index = flags.findIndex((flag) => flag.key === key.data && flag.scope === body.scope && flag.scopeId === body.scopeId);
  const before = index < 0 ? null : flags[index]!;
  const flag = { key: key.data, value: body.value, scope: body.scope, scopeId: body.scopeId, updatedAt: service.now(), updatedBy: caller.user.handle };
  if (index < 0) flags.push(flag);
  else flags[index] = flag;
  audit(service, caller, 'flag.set', { type: 'flag', id: body.scopeId === null ? key.data : `${key.data}@${body.scopeId}` }, before, flag);
  return flag;
}

function killSwitch(service: Service, { params, body, caller }: Call<KillSwitchReq>) {
  const game = gameBySlug(service.state, params.slug!);
  const before = { status: game.status };
  if (body.disabled) disableGame(service.state, game);
  else enableGame(service.state, game);
  audit(service, caller, body.disabled ? 'game.kill' : 'game.unkill', { type: 'game', id: game.slug }, before, {
    status: game.status,
    reason: body.reason,
  });
  return game;
}

export const operationHandlers: Record<string, Handler> = {
  'GET /api/v1/admin/insights': insights,

  'GET /api/v1/admin/ai-spend': (service, { query }: Call<unknown, AiSpendQuery>) =>
    spendReport(service.state, service.now(), query),

  'PUT /api/v1/admin/ai-budget': (service, { body, caller }: Call<AiBudgetReq>) => {
    const before = { ...service.state.budget };
    service.state.budget = { dailyUsd: body.dailyUsd, ultraStopShare: body.ultraStopShare };
    audit(service, caller, 'ai.budget', { type: 'budget', id: 'ai' }, before, service.state.budget);
    return weekReport(service.state, service.now());
  },

  'GET /api/v1/admin/ledger': ({ state }, { query }: Call<unknown, AdminLedgerQuery>) =>
    pageOf(newestFirst(state.ledger.filter((entry) => !query.userId || entry.userId === query.userId), (entry) => entry.at), query),

  'GET /api/v1/admin/audit': ({ state }, { query }: Call<unknown, AuditQuery>) =>
    pageOf(
      newestFirst(state.audit.filter((entry) => includes(entry.actor, query.actor) && includes(entry.action, query.action)), (entry) => entry.at),
      query,
    ),

  'GET /api/v1/admin/games': ({ state }, { query }: Call<unknown, AdminGameQuery>) => {
    const listed = state.games.filter(
      (game) =>
        (!query.status || game.status === query.status) &&
        (!query.kind || game.kind === query.kind) &&
        (includes(game.slug, query.q) || includes(game.title.en ?? '', query.q)),
    );
    return pageOf([...listed].sort((a, b) => b.stats.plays - a.stats.plays), query);
  },
  'POST /api/v1/admin/games/:slug/kill': killSwitch,

  'GET /api/v1/admin/core-requests': ({ state }) => ({ items: [...state.cores].sort((a, b) => b.count - a.count) }),

  'GET /api/v1/admin/flags': ({ state }) => ({ items: state.flags }),
  'PUT /api/v1/admin/flags/:key': setFlag,
};
