import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../src/api/errors';
import type { MakeEvent, MakeQuote, MakeState, MakeView } from '../../src/contract';
import {
  MakeRequestKeys,
  freeMakeUsable,
  isMakeTerminal,
  makeBlocker,
  makeProgress,
  makeStepRows,
  pollMake,
} from '../../src/screens/make/logic';

const at = 1_700_000_000_000;
const ev = (state: MakeState, more: Partial<MakeEvent> = {}): MakeEvent => ({ at, state, ...more });

function job(state: MakeState, events: MakeEvent[] = []): MakeView {
  return {
    id: 'mk1', mode: 'hizli', prompt: 'a dragon race', state, events, gameSlug: null, versionN: 1,
    free: true, createdAt: at, finishedAt: null,
  };
}

function quote(more: { gems?: number; freeMakes?: number; consent?: boolean } = {}): MakeQuote {
  const gems = more.gems ?? 0;
  return {
    prices: { hizli: 200, ultra: 2000 },
    freeMakes: more.freeMakes ?? 0,
    wallet: { coins: 0, gems, gemsPaid: gems, gemsFree: 0, firstPurchaseBonus: false },
    aiConsentGiven: more.consent ?? true,
  };
}

describe('makeProgress', () => {
  it.each([
    ['a reported 0.99, capped', job('testing', [ev('queued', { progress: 0.1 }), ev('testing', { progress: 0.99 })]), 0.97],
    ['the newest reported value', job('building', [ev('queued', { progress: 0.5 }), ev('building', { progress: 0.2 }), ev('building')]), 0.2],
    ['"repairing" without reports, as testing', job('repairing', [ev('repairing')]), 0.6],
    ['"queued" without reports', job('queued'), 0],
    ['"packaging" without reports', job('packaging'), 0.8],
    ['a failed job', job('failed', [ev('failed')]), 0],
    ['a refunded job', job('refunded'), 0],
    ['a done job, whatever was reported', job('done', [ev('done', { progress: 0.5 })]), 1],
  ])('%s', (_, make, expected) => {
    expect(makeProgress(make)).toBeCloseTo(expected, 10);
  });

  it('knows the terminal states', () => {
    const states: MakeState[] = ['queued', 'moderating', 'building', 'testing', 'repairing', 'packaging', 'done', 'failed', 'refunded'];
    expect(states.filter(isMakeTerminal)).toEqual(['done', 'failed', 'refunded']);
  });
});

describe('makeStepRows', () => {
  const statuses = (make: MakeView) => makeStepRows(make).map((row) => `${row.id}:${row.status}`);
  const details = (make: MakeView) => Object.fromEntries(makeStepRows(make).map((row) => [row.id, row.detail]));

  it.each([
    ['queued', 'pick:active assets:todo write:todo icon:todo test:todo'],
    ['building', 'pick:done assets:done write:active icon:todo test:todo'],
    ['repairing', 'pick:done assets:done write:done icon:active test:active'],
    ['packaging', 'pick:done assets:done write:done icon:done test:active'],
    ['done', 'pick:done assets:done write:done icon:done test:done'],
    ['failed', 'pick:todo assets:todo write:todo icon:todo test:todo'],
  ] as const)('a %s job shows %s', (state, expected) => {
    expect(statuses(job(state)).join(' ')).toBe(expected);
  });

  it('labels done steps with their done text', () => {
    expect(makeStepRows(job('building')).map((row) => row.labelKey)).toEqual([
      'make.step.pick.done', 'make.step.assets.done', 'make.step.write', 'make.step.icon', 'make.step.test',
    ]);
  });

  it.each([
    [
      'the genre from a core, and cleaned part names',
      [ev('moderating', { msg: 'detail: ignored' }), ev('building', { core: { id: 'c1', genre: 'runner' }, parts: ['kit/hero-run_2', 'sky__blue'] })],
      { pick: 'Genre: Runner', assets: 'Parts: hero run 2, sky blue' },
    ],
    [
      'a genre the tables do not know, as it came',
      [ev('building', { core: { id: 'c1', genre: 'knitting' } })],
      { pick: 'Genre: knitting', assets: undefined },
    ],
    [
      'only parts: the pick detail from the newest "detail:" message of moderation',
      [
        ev('moderating', { msg: 'detail: old' }),
        ev('moderating', { msg: 'DETAIL:   Koşu · 7+' }),
        ev('moderating', { msg: 'checking' }),
        ev('building', { parts: ['a/b/coin'] }),
      ],
      { pick: 'Koşu · 7+', assets: 'Parts: coin' },
    ],
    [
      'an older core is ignored when a newer event carries only parts',
      [ev('building', { core: { id: 'c1', genre: 'runner' } }), ev('building', { parts: ['x'] })],
      { pick: undefined, assets: 'Parts: x' },
    ],
    [
      'no shape at all: both details from messages',
      [ev('moderating', { msg: 'detail: Runner' }), ev('building', { msg: 'detail:14 parts' })],
      { pick: 'Runner', assets: '14 parts' },
    ],
  ])('%s', (_, events, expected) => {
    expect(details(job('testing', events))).toEqual({ ...expected, write: undefined, icon: undefined, test: undefined });
  });

  it('shows no detail on steps that are not done yet', () => {
    const rows = makeStepRows(job('queued', [ev('moderating', { msg: 'detail: Runner', core: { id: 'c', genre: 'runner' } })]));
    expect(rows.every((row) => row.detail === undefined)).toBe(true);
  });
});

describe('makeBlocker and free makes', () => {
  it.each([
    ['a two-character idea', quote({ gems: 9999 }), 'hizli', ' ab ', {}, 'prompt'],
    ['no consent, box unticked', quote({ gems: 9999, consent: false }), 'hizli', 'dragon', {}, 'consent'],
    ['no consent, box ticked', quote({ gems: 9999, consent: false }), 'hizli', 'dragon', { consentTicked: true }, undefined],
    ['a free make with no gems', quote({ freeMakes: 1 }), 'hizli', 'dragon', {}, undefined],
    ['free makes do not cover ultra', quote({ freeMakes: 1, gems: 1999 }), 'ultra', 'dragon', {}, 'gems'],
    ['free makes do not cover an edit', quote({ freeMakes: 1 }), 'hizli', 'dragon', { editing: true }, 'gems'],
    ['exactly the price', quote({ gems: 200 }), 'hizli', 'dragon', {}, undefined],
    ['one gem short', quote({ gems: 199 }), 'hizli', 'dragon', {}, 'gems'],
  ] as const)('%s', (_, q, mode, text, options, expected) => {
    expect(makeBlocker(q, mode, text, options)).toBe(expected);
  });

  it.each([
    [1, 'hizli', true],
    [1, 'ultra', false],
    [0, 'hizli', false],
  ] as const)('%i free makes in mode %s usable: %s', (freeMakes, mode, expected) => {
    expect(freeMakeUsable(quote({ freeMakes }), mode)).toBe(expected);
  });
});

describe('pollMake', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  /** A fetch answering the scripted results in order (an Error rejects). */
  function scripted(results: Array<MakeView | Error>) {
    return vi.fn(async () => {
      const next = results.shift();
      if (!next) throw new Error('script ran out');
      if (next instanceof Error) throw next;
      return next;
    });
  }

  it('reports every read and answers the terminal job, waiting the interval between reads', async () => {
    const fetch = scripted([job('queued'), job('building'), job('done')]);
    const seen: MakeState[] = [];
    const result = pollMake(fetch, (make) => seen.push(make.state), { alive: () => true, intervalMs: 1500 });
    await vi.advanceTimersByTimeAsync(1499);
    expect(fetch).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(fetch).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(1500);
    await expect(result).resolves.toMatchObject({ state: 'done' });
    expect(seen).toEqual(['queued', 'building', 'done']);
    expect(vi.getTimerCount()).toBe(0);
  });

  it('gives up after five failed reads in a row', async () => {
    const lost = new Error('Failed to fetch');
    const fetch = scripted([lost, lost, lost, lost, lost, job('done')]);
    const result = pollMake(fetch, () => {}, { alive: () => true, intervalMs: 1500 });
    const settled = result.catch((error: unknown) => error);
    await vi.advanceTimersByTimeAsync(4 * 1500);
    const error = (await settled) as Error;
    expect(error.message).toBe('make poll failed');
    expect(error.cause).toBe(lost);
    expect(fetch).toHaveBeenCalledTimes(5);
  });

  it('starts counting again after a good read', async () => {
    const lost = new Error('Failed to fetch');
    const fetch = scripted([lost, lost, lost, lost, job('testing'), lost, lost, lost, lost, job('done')]);
    const result = pollMake(fetch, () => {}, { alive: () => true, intervalMs: 10 });
    await vi.advanceTimersByTimeAsync(9 * 10);
    await expect(result).resolves.toMatchObject({ state: 'done' });
  });

  it('stops at its next turn once the screen is gone, reporting nothing more', async () => {
    let alive = true;
    const fetch = scripted([job('queued'), job('building'), job('done')]);
    const onUpdate = vi.fn();
    const result = pollMake(fetch, onUpdate, { alive: () => alive, intervalMs: 1500 });
    await vi.advanceTimersByTimeAsync(0);
    alive = false;
    await vi.advanceTimersByTimeAsync(1500);
    await expect(result).resolves.toBeUndefined();
    expect(fetch).toHaveBeenCalledTimes(1);
    expect(onUpdate).toHaveBeenCalledTimes(1);
  });

  it('drops a read that comes back after the screen is gone', async () => {
    let alive = true;
    let answer: (make: MakeView) => void = () => {};
    const onUpdate = vi.fn();
    const result = pollMake(() => new Promise<MakeView>((resolve) => (answer = resolve)), onUpdate, { alive: () => alive });
    alive = false;
    answer(job('done'));
    await expect(result).resolves.toBeUndefined();
    expect(onUpdate).not.toHaveBeenCalled();
  });
});

describe('the make request key', () => {
  const lost = new ApiError('NETWORK', 'offline');
  const keys = () => {
    let n = 0;
    return new MakeRequestKeys(() => `key-${++n}`);
  };

  it.each([
    ['a lost answer keeps the key for the same request', [lost], { prompt: 'dragon', mode: 'hizli' }, 'key-1'],
    ['a thrown non-API error keeps it too', [new TypeError('Failed to fetch')], { prompt: 'dragon', mode: 'hizli' }, 'key-1'],
    ['a job ends the request', [undefined], { prompt: 'dragon', mode: 'hizli' }, 'key-2'],
    ['a refusal by the service ends it', [new ApiError('BUDGET_EXCEEDED', 'busy', 503)], { prompt: 'dragon', mode: 'hizli' }, 'key-2'],
    ['another prompt is another request', [lost], { prompt: 'cats', mode: 'hizli' }, 'key-2'],
    ['another mode is another request', [lost], { prompt: 'dragon', mode: 'ultra' }, 'key-2'],
    ['an edit is another request', [lost], { prompt: 'dragon', mode: 'hizli', editOf: 'mk1' }, 'key-2'],
  ] as const)('%s', (_, answers, retry, expected) => {
    const keeper = keys();
    expect(keeper.keyFor({ prompt: 'dragon', mode: 'hizli' })).toBe('key-1');
    for (const answer of answers) keeper.settle(answer);
    expect(keeper.keyFor(retry)).toBe(expected);
  });
});
