import { describe, expect, test } from 'vitest';
import type { SimulatedOptions } from '../../src/mock';
import { NOW, simulated } from './harness';

const rejection = (promise: Promise<unknown>) => promise.then(() => 'answered', (err: { code?: string }) => err.code);

/** A consenting adult account on a clock the test moves. */
async function maker(options: SimulatedOptions = {}) {
  const clock = { now: NOW };
  const { api, mem } = simulated({ now: () => clock.now, ...options });
  await api.consent('ai');
  await api.setBirthYear(2000);
  return { api, mem, clock };
}

describe('paying for a make', () => {
  test('a free make costs no gems and uses the free make up', async () => {
    const { api } = await maker();
    const job = await api.makeCreate('A cat in space', 'hizli', true, 'idem-make-0001');
    expect(job).toMatchObject({ free: true, state: 'queued', versionN: 1 });
    expect((await api.makeQuote()).freeMakes).toBe(0);
    expect(await api.wallet()).toMatchObject({ gems: 320, gemsFree: 320 });
    expect(await api.makeCreate('A dog on a bike', 'hizli', true, 'idem-make-0002')).toMatchObject({ free: false });
    expect(await api.wallet()).toMatchObject({ gems: 120, gemsFree: 120, gemsPaid: 0 });
  });

  test('too few gems is INSUFFICIENT_FUNDS and makes nothing', async () => {
    const { api } = await maker();
    expect(await rejection(api.makeCreate('A huge world', 'ultra', false, 'idem-make-0003'))).toBe('INSUFFICIENT_FUNDS');
    expect(await api.makeList()).toEqual([]);
    expect(await api.wallet()).toMatchObject({ gems: 320 });
  });

  test('free gems are spent before paid ones, keeping gems equal to their sum', async () => {
    const { api } = await maker();
    const pack = (await api.gemPacks()).packs[0]!.id;
    await api.checkoutUrl(pack, '/store', '/store');
    await api.makeCreate('First game', 'hizli', false, 'idem-make-0004');
    await api.makeCreate('Second game', 'hizli', false, 'idem-make-0005');
    expect(await api.wallet()).toMatchObject({ gems: 120 + 200 - 200, gemsFree: 0, gemsPaid: 120 });
  });

  test('without AI consent no make starts', async () => {
    const { api } = simulated();
    expect(await rejection(api.makeCreate('A cat in space', 'hizli', true, 'idem-make-0006'))).toBe('CONSENT_REQUIRED');
  });

  test('a repeated request with the same key makes and charges once', async () => {
    const { api } = await maker();
    const first = await api.makeCreate('A cat in space', 'hizli', false, 'idem-make-0007');
    expect(await api.makeCreate('A cat in space', 'hizli', false, 'idem-make-0007')).toEqual(first);
    expect(await api.makeList()).toHaveLength(1);
    expect((await api.wallet()).gems).toBe(120);
  });
});

describe('the pipeline over time', () => {
  test.each([
    [0, 'queued', 0],
    [699, 'queued', 699 / 3500],
    [700, 'moderating', 0.2],
    [1400, 'building', 0.4],
    [2100, 'testing', 0.6],
    [2800, 'packaging', 0.8],
    [3500, 'done', 1],
    [60_000, 'done', 1],
  ])('%i ms after the start the job is %s', async (elapsed, state, progress) => {
    const { api, clock } = await maker();
    const { id } = await api.makeCreate('A cat in space', 'hizli', true, 'idem-make-0010');
    clock.now += elapsed;
    const job = await api.makeGet(id);
    expect(job.state).toBe(state);
    expect(job.events.map((event) => event.state).at(-1)).toBe(state);
    expect(job.events.at(-1)!.progress).toBeCloseTo(progress);
    expect(job.finishedAt).toBe(state === 'done' ? NOW + 3500 : null);
    expect(job.gameSlug === null).toBe(state !== 'done');
  });

  test('the stage length follows makeStepMs', async () => {
    const { api, clock } = await maker({ makeStepMs: 100 });
    const { id } = await api.makeCreate('A cat in space', 'hizli', true, 'idem-make-0011');
    clock.now += 250;
    expect((await api.makeGet(id)).events.map(({ state, at }) => [state, at - NOW])).toEqual([
      ['queued', 0], ['moderating', 100], ['building', 200],
    ]);
  });

  test('a finished job gives the user a private game named after the prompt, once', async () => {
    const { api, clock } = await maker();
    const { id } = await api.makeCreate('A very long prompt about a space cat', 'hizli', true, 'idem-make-0012');
    clock.now += 3500;
    const { gameSlug } = await api.makeGet(id);
    await api.makeGet(id);
    const games = await api.myGames();
    expect(games).toHaveLength(1);
    expect(games[0]).toMatchObject({ slug: gameSlug, title: { en: 'A very long prompt about' }, kind: 'made', status: 'private', madeWithAi: true });
    expect((await api.me()).kunye.badges).toContain('First make');
    expect(await api.makePublish(id)).toMatchObject({ slug: gameSlug, status: 'in_review' });
  });

  test('publishing before the game exists is not found', async () => {
    const { api } = await maker();
    const { id } = await api.makeCreate('A cat in space', 'hizli', true, 'idem-make-0013');
    expect(await rejection(api.makePublish(id))).toBe('NOT_FOUND');
  });

  test('an edit charges its mode, starts the pipeline again and raises the version', async () => {
    const { api, clock } = await maker();
    const { id } = await api.makeCreate('A cat in space', 'hizli', true, 'idem-make-0014');
    clock.now += 5000;
    const edited = await api.makeEdit(id, 'A dog in space', 'idem-edit-0001');
    expect(edited).toMatchObject({ prompt: 'A dog in space', versionN: 2, state: 'queued', finishedAt: null });
    expect(await api.wallet()).toMatchObject({ gems: 120, gemsFree: 120 });
    expect(await rejection(api.makeEdit(id, 'A third try', 'idem-edit-0002'))).toBe('INSUFFICIENT_FUNDS');
    expect(await rejection(api.makeGet('mk404'))).toBe('NOT_FOUND');
  });

  test('with the design fixtures a new job is already building and tells its details', async () => {
    const { api } = await maker({ fixture: true });
    const job = await api.makeCreate('A cat in space', 'hizli', false, 'idem-make-0015');
    expect(job.state).toBe('building');
    expect(job.events.map(({ msg }) => msg)).toEqual([undefined, 'detail: Koşu · 7+', 'detail: 14 parça']);
  });
});
