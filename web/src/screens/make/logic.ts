// The make rules the form and the job view share: prices, what blocks a start, the five steps a
// job is shown as, its progress and the poll that follows it. No DOM here.
import { isApiError } from '../../api/errors';
import { systemClock, type Clock } from '../../base/clock';
import type { MakeEvent, MakeMode, MakeQuote, MakeState, MakeView } from '../../contract';
import { t } from '../../i18n';

export const makeSteps = ['pick', 'assets', 'write', 'icon', 'test'] as const;
export type MakeStep = (typeof makeSteps)[number];
export type StepStatus = 'done' | 'active' | 'todo';

type StepSets = { done: readonly MakeStep[]; active: readonly MakeStep[] };

export const makeStepTable: Readonly<Record<MakeState, StepSets>> = {
  queued: { done: [], active: ['pick'] },
  moderating: { done: [], active: ['pick'] },
  building: { done: ['pick', 'assets'], active: ['write'] },
  testing: { done: ['pick', 'assets', 'write'], active: ['icon', 'test'] },
  repairing: { done: ['pick', 'assets', 'write'], active: ['icon', 'test'] },
  packaging: { done: ['pick', 'assets', 'write', 'icon'], active: ['test'] },
  done: { done: makeSteps, active: [] },
  failed: { done: [], active: [] },
  refunded: { done: [], active: [] },
};

const progressLadder: readonly MakeState[] = ['queued', 'moderating', 'building', 'testing', 'packaging', 'done'];
// Only the finished job shows a full bar.
const MAX_RUNNING_PROGRESS = 0.97;

export const isMakeTerminal = (state: MakeState): boolean => state === 'done' || state === 'failed' || state === 'refunded';

/** A fraction from 0 to 1. */
export function makeProgress(make: Pick<MakeView, 'state' | 'events'>): number {
  if (make.state === 'done') return 1;
  const reported = newest(make.events, (event) => typeof event.progress === 'number');
  if (reported?.progress !== undefined) return Math.min(MAX_RUNNING_PROGRESS, Math.max(0, reported.progress));
  const step = progressLadder.indexOf(make.state === 'repairing' ? 'testing' : make.state);
  return step < 0 ? 0 : Math.min(MAX_RUNNING_PROGRESS, step / (progressLadder.length - 1));
}

export const MAKE_POLL_FAILURES = 5;

export interface PollOptions {
  alive: () => boolean;
  intervalMs?: number;
  clock?: Clock;
}

/**
 * Follows a job until it ends: the terminal job, or undefined once `alive` turns false. Rejects
 * after five failed reads in a row; a good read starts the count again.
 */
export async function pollMake(
  fetch: () => Promise<MakeView>,
  onUpdate: (make: MakeView) => void,
  { alive, intervalMs = 2000, clock = systemClock }: PollOptions,
): Promise<MakeView | undefined> {
  let failures = 0;
  while (alive()) {
    try {
      const make = await fetch();
      failures = 0;
      if (!alive()) return undefined;
      onUpdate(make);
      if (isMakeTerminal(make.state)) return make;
    } catch (error) {
      failures += 1;
      if (failures >= MAKE_POLL_FAILURES) throw new Error('make poll failed', { cause: error });
    }
    await new Promise<void>((resolve) => clock.setTimeout(resolve, intervalMs));
  }
  return undefined;
}

export const makePrice = (quote: MakeQuote, mode: MakeMode): number => quote.prices[mode];

export const freeMakeUsable = (quote: MakeQuote, mode: MakeMode): boolean => quote.freeMakes > 0 && mode === 'hizli';

export type MakeBlocker = 'prompt' | 'consent' | 'gems';

export const MIN_PROMPT = 3;

/**
 * What keeps a start from being sent. `consentTicked` counts the box on the form; `editing` prices
 * a new version, which the service always charges, so free makes do not apply to it.
 */
export function makeBlocker(
  quote: MakeQuote,
  mode: MakeMode,
  text: string,
  { consentTicked = false, editing = false }: { consentTicked?: boolean; editing?: boolean } = {},
): MakeBlocker | undefined {
  if (text.trim().length < MIN_PROMPT) return 'prompt';
  if (!quote.aiConsentGiven && !consentTicked) return 'consent';
  const free = !editing && freeMakeUsable(quote, mode);
  if (!free && quote.wallet.gems < makePrice(quote, mode)) return 'gems';
  return undefined;
}

export interface MakeStepRow {
  id: MakeStep;
  status: StepStatus;
  labelKey: string;
  detail?: string;
}

function newest(events: readonly MakeEvent[], test: (event: MakeEvent) => boolean): MakeEvent | undefined {
  for (let i = events.length - 1; i >= 0; i -= 1) if (test(events[i]!)) return events[i];
  return undefined;
}

/** The text after "detail:" in the newest message of that form from `state`. */
function detailMessage(events: readonly MakeEvent[], state: MakeState): string | undefined {
  const pattern = /^detail:\s*(.*)$/is;
  const found = newest(events, (event) => event.state === state && pattern.test(event.msg ?? ''));
  return found ? pattern.exec(found.msg!)![1] : undefined;
}

/** "sprites/hero-run_2" reads "hero run 2". */
export const partName = (part: string): string => (part.split('/').pop() ?? part).replace(/[-_]+/g, ' ');

function genreLabel(genre: string): string {
  const key = `cat.${genre}`;
  const label = t(key);
  return label === key ? genre : label;
}

export function makeStepRows(make: Pick<MakeView, 'state' | 'events'>): MakeStepRow[] {
  const sets = makeStepTable[make.state];
  const shaped = newest(make.events, (event) => event.core !== undefined || (event.parts?.length ?? 0) > 0);
  const details: Partial<Record<MakeStep, string | undefined>> = {
    pick: shaped?.core
      ? t('make.detail.genre', { name: genreLabel(shaped.core.genre) })
      : detailMessage(make.events, 'moderating'),
    assets: shaped?.parts?.length
      ? t('make.detail.parts', { list: shaped.parts.map(partName).join(', ') })
      : detailMessage(make.events, 'building'),
  };
  return makeSteps.map((id) => {
    const status: StepStatus = sets.done.includes(id) ? 'done' : sets.active.includes(id) ? 'active' : 'todo';
    const detail = status === 'done' ? details[id] : undefined;
    return {
      id,
      status,
      labelKey: status === 'done' ? `make.step.${id}.done` : `make.step.${id}`,
      ...(detail ? { detail } : {}),
    };
  });
}

/** The request a start sends; a retry of the same request keeps its key. */
export interface MakeRequest {
  prompt: string;
  mode: MakeMode;
  /** The job a new version is made of. */
  editOf?: string;
}

/**
 * Keeps one idempotency key per request until the service answers it for good (a job, or a
 * refusal), so a retry after a lost answer finds the first job instead of starting, and charging
 * for, a second one.
 */
export class MakeRequestKeys {
  private pending: { signature: string; key: string } | null = null;

  constructor(private readonly newKey: () => string = () => crypto.randomUUID()) {}

  keyFor(request: MakeRequest): string {
    const signature = JSON.stringify([request.prompt, request.mode, request.editOf ?? null]);
    if (this.pending?.signature !== signature) this.pending = { signature, key: this.newKey() };
    return this.pending.key;
  }

  /** After an answer: a job or a refusal ends the request; a lost answer keeps its key. */
  settle(error?: unknown): void {
    if (error === undefined || isDefinitiveRefusal(error)) this.pending = null;
  }
}

// The service's own refusals; the client-made codes mean the answer never came.
const LOST_ANSWER_CODES = new Set(['NETWORK', 'INTERNAL', 'UPSTREAM', 'UNAUTHENTICATED']);

const isDefinitiveRefusal = (error: unknown): boolean => isApiError(error) && !LOST_ANSWER_CODES.has(error.code);
