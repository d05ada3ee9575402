// AI spending: the jobs of each day are made up from the date itself, so every day the fake is
// opened has spending, and the budget and the breaker decide what it reads as.
import type { AiSpendQuery, AiSpendReport } from '../../contract';
import { localDateOf } from '../dates';
import { ServiceError } from './reply';
import type { AdminState } from './state';
import { DAY } from './world';

interface Job {
  day: string;
  user: string;
  job: string;
  mode: 'hizli' | 'ultra' | 'other';
  model: string;
  usd: number;
  tokensIn: number;
  tokensOut: number;
}

/** The furthest back spending is kept. */
const HISTORY_DAYS = 120;
const MAKERS = ['kaan_builds', 'lina_plays', 'mert_k', 'player_4821', 'tag_tester'];
const MODES = ['hizli', 'hizli', 'ultra', 'hizli', 'other'] as const;
const MODEL = { hizli: 'haiku', ultra: 'opus', other: 'flare' } as const;

const hashOf = (text: string): number => [...text].reduce((hash, char) => (hash * 31 + char.charCodeAt(0)) >>> 0, 7);

function jobsOf(day: string): Job[] {
  const seed = hashOf(day);
  return Array.from({ length: 5 + (seed % 6) }, (_, i) => {
    const mode = MODES[(seed + i) % MODES.length]!;
    const wobble = ((seed >>> (i % 16)) % 10) / 100;
    const usd = mode === 'ultra' ? 1.6 + wobble * 10 : mode === 'hizli' ? 0.04 + wobble : 0.012;
    return {
      day,
      user: MAKERS[(seed + i * 3) % MAKERS.length]!,
      job: `mk_${day.replaceAll('-', '')}_${i + 1}`,
      mode,
      model: MODEL[mode],
      usd: Math.round(usd * 10_000) / 10_000,
      tokensIn: 1_200 + ((seed + i * 97) % 9_000),
      tokensOut: 4_000 + ((seed + i * 131) % 30_000),
    };
  });
}

const daysBack = (now: number, count: number): string[] =>
  Array.from({ length: count }, (_, i) => localDateOf(now - i * DAY));

const sum = (jobs: readonly Job[]): number => Math.round(jobs.reduce((total, job) => total + job.usd, 0) * 10_000) / 10_000;

export const breakerOn = (state: AdminState): boolean =>
  state.flags.some((flag) => flag.key === 'ai.breaker' && flag.scope === 'global' && flag.value === true);

export const spentToday = (now: number): number => sum(jobsOf(localDateOf(now)));

export function spendReport(state: AdminState, now: number, query: AiSpendQuery): AiSpendReport {
  if (query.from > query.to) throw new ServiceError('VALIDATION', 'the period ends before it starts');
  const jobs = daysBack(now, HISTORY_DAYS)
    .filter((day) => day >= query.from && day <= query.to)
    .flatMap(jobsOf);
  const groups = new Map<string, Job[]>();
  for (const job of jobs) {
    const key = query.groupBy === 'day' ? job.day : job[query.groupBy];
    groups.set(key, [...(groups.get(key) ?? []), job]);
  }
  const rows = [...groups].map(([key, grouped]) => ({
    key,
    usd: sum(grouped),
    jobs: grouped.length,
    tokensIn: grouped.reduce((total, job) => total + job.tokensIn, 0),
    tokensOut: grouped.reduce((total, job) => total + job.tokensOut, 0),
  }));
  rows.sort((a, b) => (query.groupBy === 'day' ? a.key.localeCompare(b.key) : b.usd - a.usd));
  const today = spentToday(now);
  const tripped = breakerOn(state);
  const ultraStopUsd = Math.round(state.budget.dailyUsd * state.budget.ultraStopShare * 100) / 100;
  return {
    rows,
    totalUsd: sum(jobs),
    budget: { ...state.budget, tripped },
    today: {
      usd: today,
      last7Usd: sum(daysBack(now, 7).flatMap(jobsOf)),
      ultraStopUsd,
      ultraStopped: tripped || today >= ultraStopUsd,
    },
  };
}

/** The report of the last seven days by day, as the budget change answers it. */
export const weekReport = (state: AdminState, now: number): AiSpendReport =>
  spendReport(state, now, { from: localDateOf(now - 6 * DAY), to: localDateOf(now), groupBy: 'day' });
