// Player files: search, the file, ban, unban, mute, delete and the data export.
import type { AdminNoteReq, AdminUserQuery, BanReq, MuteReq } from '../../contract';
import { ServiceError } from './reply';
import { cardOf } from './sample';
import { audit, pageOf, type Call, type Handler, type Service } from './service';
import type { UserRecord } from './state';
import { newestFirst, reportViewOf, summaryOf, userById } from './world';

const RECENT_LEDGER = 10;

function matches(user: UserRecord, q: string): boolean {
  if (q === '') return true;
  const needle = q.toLowerCase();
  if (user.identities.some(({ provider, subject }) => `${provider}:${subject}`.toLowerCase() === needle)) return true;
  return [user.id, user.handle, user.displayName].some((text) => text.toLowerCase().includes(needle));
}

const ledgerOf = (service: Service, user: UserRecord) =>
  newestFirst(service.state.ledger.filter((entry) => entry.userId === user.id), (entry) => entry.at);

function fileOf(service: Service, user: UserRecord) {
  const { state } = service;
  const handle = user.handle;
  const ownGames = state.games.filter((game) => game.owner.handle === handle);
  const aboutThem = state.reports.filter(
    ({ target }) =>
      (target.type === 'user' && target.id === user.id) ||
      (target.type === 'game' && ownGames.some((game) => game.slug === target.id)) ||
      (target.type === 'clip' && state.clips.some((clip) => clip.id === target.id && clip.ownerId === user.id)),
  );
  return {
    user: summaryOf(user, service.now()),
    identities: user.identities,
    wallet: user.wallet,
    recentLedger: ledgerOf(service, user)
      .slice(0, RECENT_LEDGER)
      .map(({ userId: _userId, actor: _actor, ...entry }) => entry),
    reports: aboutThem.map((report) => reportViewOf(state, report)),
    games: ownGames.map(({ slug, title, iconUrl, category, kind, verified }) => ({
      slug,
      title: title.en ?? slug,
      iconUrl,
      category,
      kind,
      verified,
    })),
    ageBand: user.ageBand,
    country: user.country,
  };
}

/** Runs a change on a player's file and writes the audit entry with the summary before and after. */
function changeUser(service: Service, { params, caller }: Call, action: string, change: (user: UserRecord) => void) {
  const user = userById(service.state, params.id!);
  const before = summaryOf(user, service.now());
  change(user);
  audit(service, caller, action, { type: 'user', id: user.id }, before, summaryOf(user, service.now()));
  return fileOf(service, user);
}

export const playerHandlers: Record<string, Handler> = {
  'GET /api/v1/admin/users': (service, { query }: Call<unknown, AdminUserQuery>) => {
    const listed = service.state.users.filter((user) => matches(user, query.q));
    const page = pageOf(newestFirst(listed, (user) => user.createdAt), query);
    return { ...page, items: page.items.map((user) => summaryOf(user, service.now())) };
  },

  'GET /api/v1/admin/users/:id': (service, { params }: Call) => fileOf(service, userById(service.state, params.id!)),

  'POST /api/v1/admin/users/:id/ban': (service, call: Call<BanReq>) =>
    changeUser(service, call, 'user.ban', (user) => {
      user.bannedUntil = call.body.until;
    }),

  'POST /api/v1/admin/users/:id/unban': (service, call: Call<AdminNoteReq>) =>
    changeUser(service, call, 'user.unban', (user) => {
      delete user.bannedUntil;
    }),

  // An end time already past lifts the mute.
  'POST /api/v1/admin/users/:id/mute': (service, call: Call<MuteReq>) =>
    changeUser(service, call, 'user.mute', (user) => {
      if (call.body.until > service.now()) user.mutedUntil = call.body.until;
      else delete user.mutedUntil;
    }),

  'POST /api/v1/admin/users/:id/delete': (service, { params, body, caller }: Call<AdminNoteReq>) => {
    const { state } = service;
    const user = userById(state, params.id!);
    if (user.id === caller.user.id) throw new ServiceError('FORBIDDEN', 'staff cannot delete their own account here');
    const before = summaryOf(user, service.now());
    state.users = state.users.filter((candidate) => candidate !== user);
    state.sessions = state.sessions.filter((session) => session.userId !== user.id);
    audit(service, caller, 'user.delete', { type: 'user', id: user.id }, before, { deleted: true, note: body.note });
    return { ok: true };
  },

  'GET /api/v1/admin/users/:id/export': (service, { params, caller }: Call) => {
    const { state } = service;
    const user = userById(state, params.id!);
    const exported = {
      ...fileOf(service, user),
      profile: cardOf(user),
      ledger: ledgerOf(service, user),
      reportsFiled: state.reports.filter((report) => report.reporter.handle === user.handle),
      exportedAt: service.now(),
    };
    audit(service, caller, 'user.export', { type: 'user', id: user.id }, null, { exported: true });
    return exported;
  },
};
