// The moderation side: the review queue, the report desk, takedowns and child-safety cases.
import type {
  ReportActionReq, ReportQuery, ReviewDecisionReq, ReviewQueueQuery, SafetyCaseQuery, SafetyFiledReq,
  TakedownCreateReq, TakedownQuery, TakedownRestoreReq,
} from '../../contract';
import { reviewKind } from '../../contract';
import { ServiceError } from './reply';
import { audit, pageOf, type Call, type Handler, type Service } from './service';
import type { AdminState } from './state';
import { cardOf } from './sample';
import {
  activeStrikes, caseViewOf, DAY, disableGame, enableGame, found, gameBySlug, isBanned, newestFirst, ownerOf,
  removeContent, reportViewOf, reviewViewOf, takedownViewOf,
} from './world';

/** Evidence is held this long after a case opens, and a year once it is filed. */
const HOLD_OPEN_MS = 90 * DAY;
const HOLD_FILED_MS = 365 * DAY;
const MUTE_FROM_REPORT_MS = 3 * DAY;
/** Active takedowns that ban an owner for good. */
const STRIKES_TO_BAN = 3;

const conflict = (what: string) => new ServiceError('CONFLICT', `${what} was already handled`);

function decideReview(service: Service, { params, body, caller, origin }: Call<ReviewDecisionReq>) {
  const kind = reviewKind.safeParse(params.kind);
  if (!kind.success) throw new ServiceError('VALIDATION', 'unknown review kind');
  const item = found(
    service.state.reviews.find((candidate) => candidate.kind === kind.data && candidate.id === params.id),
    'review item',
  );
  if (item.state !== 'pending') throw conflict('this item');
  const approve = body.decision === 'approve';
  item.state = approve ? 'approved' : 'rejected';
  const game = kind.data === 'make' || kind.data === 'upload' || kind.data === 'edit'
    ? service.state.games.find((candidate) => candidate.slug === item.id)
    : undefined;
  if (game) {
    if (game.currentVersion) game.currentVersion.review = { state: item.state, ...(body.note ? { note: body.note } : {}) };
    if (approve) {
      game.status = 'approved';
      game.approvedVersionN = item.version ?? game.approvedVersionN;
      if (body.category) game.category = body.category;
      if (body.ageRating) game.ageRating = body.ageRating;
    } else if (kind.data !== 'edit') {
      game.status = 'rejected';
    }
  }
  const { note, ageRating, category } = body;
  audit(service, caller, `review.${body.decision}`, { type: item.kind, id: item.id }, { state: 'pending' }, {
    state: item.state,
    note,
    ...(ageRating ? { ageRating } : {}),
    ...(category ? { category } : {}),
  });
  return reviewViewOf(origin, item);
}

function openSafetyCase(service: Service, caller: Call['caller'], report: AdminState['reports'][number]): void {
  const owner = ownerOf(service.state, report.target);
  const now = service.now();
  service.state.cases.unshift({
    id: service.nextId('sc_'),
    reportId: report.id,
    target: report.target,
    ownerId: owner?.id ?? null,
    ownerHandle: owner?.handle ?? null,
    evidence: { reportText: report.text, reason: report.reason, reporter: report.reporter.handle, reportedAt: report.createdAt },
    state: 'open',
    holdUntil: now + HOLD_OPEN_MS,
    daysLeft: HOLD_OPEN_MS / DAY,
    createdBy: caller.user.handle,
    createdAt: now,
  });
}

function actOnReport(service: Service, { params, body, caller }: Call<ReportActionReq>) {
  const { state } = service;
  const report = found(state.reports.find((candidate) => candidate.id === params.id), 'report');
  if (report.state === 'resolved' || report.state === 'dismissed') throw conflict('this report');
  const before = { state: report.state };
  const owner = ownerOf(state, report.target);
  const now = service.now();
  switch (body.action) {
    case 'assign':
      report.state = 'assigned';
      break;
    case 'dismiss':
      report.state = 'dismissed';
      break;
    case 'child_safety':
      removeContent(state, report.target);
      if (owner) owner.bannedUntil = null;
      openSafetyCase(service, caller, report);
      report.state = 'resolved';
      break;
    case 'remove_content':
      removeContent(state, report.target);
      report.state = 'resolved';
      break;
    case 'mute':
      if (owner) owner.mutedUntil = now + MUTE_FROM_REPORT_MS;
      report.state = 'resolved';
      break;
    case 'ban':
      if (owner) owner.bannedUntil = null;
      report.state = 'resolved';
      break;
    case 'warn':
      report.state = 'resolved';
      break;
  }
  audit(service, caller, `report.${body.action}`, { type: 'report', id: report.id }, before, { state: report.state, note: body.note });
  return reportViewOf(state, report);
}

function createTakedown(service: Service, { body, caller }: Call<TakedownCreateReq>) {
  const { state } = service;
  const { type, id } = body.target;
  if (state.takedowns.some((takedown) => takedown.state === 'active' && takedown.target.type === type && takedown.target.id === id)) {
    throw new ServiceError('CONFLICT', 'this content is already taken down');
  }
  const game = type === 'game' ? gameBySlug(state, id) : undefined;
  const clip = type === 'clip' ? found(state.clips.find((candidate) => candidate.id === id), 'clip') : undefined;
  const owner = found(ownerOf(state, body.target), 'owner');
  if (game) disableGame(state, game);
  if (clip) clip.removed = true;
  const takedown = {
    id: service.nextId('td_'),
    target: { type, id, label: game?.title.en ?? clip?.label ?? id },
    owner: cardOf(owner),
    claimant: body.claimant,
    work: body.work,
    noticeRef: body.noticeRef,
    state: 'active' as const,
    createdBy: caller.user.handle,
    createdAt: service.now(),
    strikes: 0,
    ownerBanned: false,
  };
  state.takedowns.unshift(takedown);
  // Staff and studio accounts answer to their own process, not to strikes.
  const exempt = owner.studio === true || owner.roles.length > 0;
  if (!exempt && activeStrikes(state, owner.handle) >= STRIKES_TO_BAN && !isBanned(owner, service.now())) owner.bannedUntil = null;
  const view = takedownViewOf(service, takedown);
  audit(service, caller, 'takedown.create', { type, id }, null, view);
  return view;
}

function restoreTakedown(service: Service, { params, body, caller }: Call<TakedownRestoreReq>) {
  const { state } = service;
  const takedown = found(state.takedowns.find((candidate) => candidate.id === params.id), 'takedown');
  if (takedown.state === 'restored') throw conflict('this takedown');
  const before = takedownViewOf(service, takedown);
  if (takedown.target.type === 'game') {
    const game = state.games.find((candidate) => candidate.slug === takedown.target.id);
    if (game) enableGame(state, game);
  } else {
    const clip = state.clips.find((candidate) => candidate.id === takedown.target.id);
    if (clip) delete clip.removed;
  }
  Object.assign(takedown, {
    state: 'restored',
    restoredAt: service.now(),
    restoredBy: caller.user.handle,
    restoreNote: body.note,
  });
  const view = takedownViewOf(service, takedown);
  audit(service, caller, 'takedown.restore', { type: takedown.target.type, id: takedown.target.id }, before, view);
  return view;
}

function fileSafetyCase(service: Service, { params, body, caller }: Call<SafetyFiledReq>) {
  const safetyCase = found(service.state.cases.find((candidate) => candidate.id === params.id), 'safety case');
  if (safetyCase.state === 'filed') throw conflict('this case');
  const before = caseViewOf(service, safetyCase);
  const now = service.now();
  Object.assign(safetyCase, {
    state: 'filed',
    cyberTipId: body.cyberTipId,
    filedBy: caller.user.handle,
    filedAt: now,
    holdUntil: now + HOLD_FILED_MS,
  });
  const view = caseViewOf(service, safetyCase);
  audit(service, caller, 'safety.filed', { type: 'safety_case', id: safetyCase.id }, before, view);
  return view;
}

export const moderationHandlers: Record<string, Handler> = {
  'GET /api/v1/admin/review': ({ state }, { query, origin }: Call<unknown, ReviewQueueQuery>) => {
    const pending = state.reviews.filter((item) => item.state === 'pending' && (query.kind === 'all' || item.kind === query.kind));
    const page = pageOf(newestFirst(pending, (item) => item.createdAt), query);
    return { ...page, items: page.items.map((item) => reviewViewOf(origin, item)) };
  },
  'POST /api/v1/admin/review/:kind/:id': decideReview,

  'GET /api/v1/admin/reports': ({ state }, { query }: Call<unknown, ReportQuery>) => {
    const listed = state.reports.filter((report) => query.state === 'all' || report.state === query.state);
    const page = pageOf([...listed].sort((a, b) => a.dueAt - b.dueAt), query);
    return { ...page, items: page.items.map((report) => reportViewOf(state, report)) };
  },
  'POST /api/v1/admin/reports/:id': actOnReport,

  'GET /api/v1/admin/takedowns': (service, { query }: Call<unknown, TakedownQuery>) => {
    const page = pageOf(newestFirst(service.state.takedowns, (takedown) => takedown.createdAt), query);
    return { ...page, items: page.items.map((takedown) => takedownViewOf(service, takedown)) };
  },
  'POST /api/v1/admin/takedowns': createTakedown,
  'POST /api/v1/admin/takedowns/:id/restore': restoreTakedown,

  'GET /api/v1/admin/safety-cases': (service, { query }: Call<unknown, SafetyCaseQuery>) => {
    const listed = service.state.cases.filter((safetyCase) => query.state === 'all' || safetyCase.state === query.state);
    const page = pageOf(newestFirst(listed, (safetyCase) => safetyCase.createdAt), query);
    return { ...page, items: page.items.map((safetyCase) => caseViewOf(service, safetyCase)) };
  },
  'POST /api/v1/admin/safety-cases/:id/filed': fileSafetyCase,
};
