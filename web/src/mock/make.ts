// The simulated make pipeline: a prompt becomes a game through six stages, each
// lasting `makeStepMs`; the job's view is computed from the clock.
import spaceCat from '../../assets/gen/sample-space-cat.png';
import { ApiError } from '../api/errors';
import type { MakeEvent, MakeMode, MakeState, MakeView } from '../contract';
import { commit, nextId, notFound, remember, remembered } from './commit';
import type { MockContext } from './context';
import { chargeGems } from './gems';
import { makePrices } from './offers';
import { ownerGame, submitOwned, type OwnerGameFields } from './publish';
import type { AccountState, MockMakeJob } from './state';
import type { OperationGroup } from './types';

const STAGES = ['queued', 'moderating', 'building', 'testing', 'packaging', 'done'] as const satisfies readonly MakeState[];
const LAST = STAGES.length - 1;
// With the design fixtures a new job is shown already building.
const FIXTURE_HEAD_START_STEPS = 2.4;
const FIXTURE_MESSAGES: Partial<Record<MakeState, string>> = { moderating: 'detail: Koşu · 7+', building: 'detail: 14 parça' };

const priceOf = (mode: MakeMode): number => (mode === 'hizli' ? makePrices.hizli : makePrices.ultra);

export function makeJobView(job: MockMakeJob, now: number, step: number, fixture: boolean): MakeView {
  const { stage0, ...stored } = job;
  const elapsed = Math.max(0, now - stage0);
  const reached = Math.min(LAST, Math.floor(elapsed / step));
  const events: MakeEvent[] = STAGES.slice(0, reached + 1).map((state, index) => {
    const progress = index === reached && reached < LAST ? Math.min(0.97, elapsed / (LAST * step)) : index / LAST;
    const msg = fixture ? FIXTURE_MESSAGES[state] : undefined;
    return { at: stage0 + index * step, state, progress, ...(msg === undefined ? {} : { msg }) };
  });
  const state = job.state === 'failed' || job.state === 'refunded' ? job.state : STAGES[reached]!;
  const done = state === 'done';
  return {
    ...stored,
    state,
    events,
    finishedAt: done ? stage0 + reached * step : null,
    gameSlug: done ? job.gameSlug : null,
  };
}

/** The game every make turns into while the design fixtures are on. */
export const designMadeGame = (slug: string): OwnerGameFields =>
  // The contract's age ratings have no "7+"; the nearest is "9+".
  ({ slug, title: 'Uzay kedisi', category: 'runner', ageRating: '9+', iconUrl: spaceCat, kind: 'made', status: 'in_review' });

function madeGame(job: MockMakeJob, fixture: boolean): OwnerGameFields {
  const slug = job.gameSlug!;
  if (fixture) return designMadeGame(slug);
  return { slug, title: job.prompt.slice(0, 24) || 'My game', kind: 'made', status: 'private', category: 'casual' };
}

type MakeOperation = 'makeQuote' | 'makeList' | 'makeCreate' | 'makeGet' | 'makeEdit' | 'makePublish';

export function makeOperations(ctx: MockContext): OperationGroup<MakeOperation> {
  const view = (job: MockMakeJob) => makeJobView(job, ctx.now(), ctx.makeStepMs, ctx.fixture);
  const jobIn = (state: AccountState, id: string): MockMakeJob | undefined => state.makes.find((job) => job.id === id);
  const find = (id: string): MockMakeJob => {
    const job = jobIn(ctx.state, id);
    if (!job) throw notFound('no such make');
    return job;
  };
  /** The job an earlier request with this key made or edited. */
  const repeated = (idemKey: string): MakeView | undefined => {
    const id = remembered(ctx.state, idemKey);
    const job = id === undefined ? undefined : jobIn(ctx.state, id);
    return job && view(job);
  };
  return {
    makeQuote: async () => ({
      prices: { ...makePrices },
      freeMakes: ctx.state.me.freeMakes,
      wallet: { ...ctx.state.wallet },
      aiConsentGiven: ctx.state.me.ai,
    }),
    makeList: async () => ctx.state.makes.map(view),
    makeCreate: async (prompt, mode, useFree, idemKey) => {
      if (!ctx.state.me.ai) throw new ApiError('CONSENT_REQUIRED', 'AI consent needed', 403);
      const earlier = repeated(idemKey);
      if (earlier) return earlier;
      const now = ctx.now();
      const job = commit(ctx, (state) => {
        const free = useFree && state.me.freeMakes > 0;
        if (free) state.me.freeMakes -= 1;
        else chargeGems(state.wallet, priceOf(mode));
        const id = nextId(state, 'mk', (taken) => jobIn(state, taken) !== undefined);
        const created: MockMakeJob = {
          id,
          mode,
          prompt,
          state: 'queued',
          events: [],
          gameSlug: `made-${state.seq}`,
          versionN: 1,
          free,
          createdAt: now,
          finishedAt: null,
          stage0: ctx.fixture ? now - Math.round(FIXTURE_HEAD_START_STEPS * ctx.makeStepMs) : now,
        };
        state.makes.push(created);
        remember(state, idemKey, id);
        return created;
      });
      return view(job);
    },
    makeGet: async (id) => {
      const job = find(id);
      const shown = view(job);
      if (shown.state === 'done' && !ctx.state.games.some((game) => game.slug === job.gameSlug)) {
        commit(ctx, (state) => {
          state.games.push(ownerGame(state, madeGame(job, ctx.fixture)));
        });
      }
      return shown;
    },
    makeEdit: async (id, prompt, idemKey) => {
      find(id);
      const earlier = repeated(idemKey);
      if (earlier) return earlier;
      const job = commit(ctx, (state) => {
        const edited = jobIn(state, id)!;
        chargeGems(state.wallet, priceOf(edited.mode));
        edited.prompt = prompt;
        edited.stage0 = ctx.now();
        edited.versionN = (edited.versionN ?? 0) + 1;
        edited.state = 'queued';
        remember(state, idemKey, id);
        return edited;
      });
      return view(job);
    },
    makePublish: async (id) => submitOwned(ctx, jobIn(ctx.state, id)?.gameSlug ?? undefined),
  };
}
