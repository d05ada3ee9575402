import { describe, expect, test } from 'vitest';
import type { SimulatedApi } from '../../src/mock';
import { memoryMem, NOW, simulated } from './harness';

const rejection = (promise: Promise<unknown>) => promise.then(() => 'answered', (err: { code?: string }) => err.code);
const year = new Date(NOW).getUTCFullYear();
const sha = 'b'.repeat(64);

// Every age-gated operation, called with arguments that succeed for an adult.
const gated: [string, (api: SimulatedApi) => Promise<unknown>][] = [
  ['sendMessage', (api) => api.sendMessage('c-sample_a', 'hi', 'send-key-0001')],
  ['openConversation', (api) => api.openConversation('sample_a')],
  ['checkoutUrl', async (api) => api.checkoutUrl((await api.gemPacks()).packs[0]!.id, '/store', '/store')],
  ['iapGoogle', async (api) => api.iapGoogle((await api.gemPacks()).packs[0]!.id, 'google-purchase-token')],
  ['uploadCreate', (api) => api.uploadCreate({ kind: 'pack', contentType: 'application/zip', bytes: 10, sha256: sha })],
  ['uploadComplete', (api) => api.uploadComplete('up1', { title: 'Hi!', category: 'puzzle', description: '', iconUploadId: 'up2', screenshotUploadIds: [] })],
  ['clipCreate', (api) => api.clipCreate({ gameSlug: 'sky-dash', contentType: 'video/mp4', bytes: 10, durationS: 5, source: 'upload' })],
];

describe('age gate', () => {
  test.each(gated)('%s needs a birth year, then 16 years', async (_, call) => {
    const { api } = simulated();
    expect(await rejection(call(api))).toBe('AGE_REQUIRED');
    await api.setBirthYear(year - 15);
    expect(await rejection(call(api))).toBe('AGE_BLOCKED');
    await api.setBirthYear(year - 20);
    expect(await rejection(call(api))).toBe('answered');
  });

  test.each([
    [null, 'unknown'],
    [year - 15, 'u16'],
    [year - 16, '16-17'],
    [year - 17, '16-17'],
    [year - 18, '18+'],
  ])('a birth year of %s is the age band %s', async (birthYear, band) => {
    const { api } = simulated();
    if (birthYear !== null) await api.setBirthYear(birthYear);
    expect(await api.me()).toMatchObject({ ageBand: band, birthYearSet: birthYear !== null });
  });
});

describe('own account', () => {
  test('changes are copied as given, an empty title included', async () => {
    const { api } = simulated();
    const me = await api.updateMe({ displayName: 'Ada', handle: 'ada_1', kunye: { title: '', favGames: ['sky-dash'] }, profilePublic: false });
    expect(me).toMatchObject({ displayName: 'Ada', handle: 'ada_1', kunye: { title: '', favGames: ['sky-dash'] }, profilePublic: false });
  });

  // The service refuses these bodies; stored, they would make every later answer invalid.
  test.each<[string, (api: SimulatedApi) => Promise<unknown>]>([
    ['a blank display name', (api) => api.updateMe({ displayName: '  ' })],
    ['a handle outside the format', (api) => api.updateMe({ handle: 'Not A Handle!' })],
    ['an unknown field', (api) => api.updateMe({ nickname: 'x' } as never)],
    ['a birth year that is no year', (api) => api.setBirthYear(Number.NaN)],
    ['a claim date that is no date', (api) => api.claimDaily('UTC', 'tomorrow')],
  ])('%s is VALIDATION and changes nothing', async (_, call) => {
    const { api } = simulated();
    const before = structuredClone(api._state());
    expect(await rejection(call(api))).toBe('VALIDATION');
    expect(api._state()).toEqual(before);
  });

  test('a hero is picked only from the known heroes', async () => {
    const { api } = simulated();
    expect(await rejection(api.pickHero('dragon'))).toBe('VALIDATION');
    expect((await api.pickHero('ninja')).heroId).toBe('ninja');
    expect((await api.heroes()).map(({ id }) => id)).toEqual(['knight', 'ninja', 'astronaut', 'wizard', 'robot', 'pirate']);
    expect((await api.inventory()).filter(({ equipped }) => equipped).map(({ itemId }) => itemId)).toEqual(['hero_ninja']);
  });

  test.each([
    ['ai', { ai: true, tos: true }],
    ['tos', { ai: false, tos: true }],
  ] as const)('consent %s', async (kind, consents) => {
    expect((await simulated().api.consent(kind)).consents).toEqual(consents);
  });

  test('a photo ticket puts the photo in review; a photo over 8 MB is refused', async () => {
    const { api } = simulated();
    expect(await rejection(api.photoTicket('image/png', 8_000_001))).toBe('PAYLOAD_TOO_LARGE');
    const ticket = await api.photoTicket('image/png', 8_000_000);
    expect(ticket).toMatchObject({ method: 'PUT', headers: {}, expiresAt: NOW + 600_000 });
    expect((await api.me()).avatar.photoState).toBe('in_review');
    const sizes: number[] = [];
    // The simulated upload also reports progress, which the client surface leaves optional.
    const upload = api.upload as (...args: [...Parameters<SimulatedApi['upload']>, (sent: number) => void]) => Promise<string | null>;
    expect(await upload(ticket, new Uint8Array(5), (sent) => sizes.push(sent))).toBe('"etag-5"');
    expect(sizes).toEqual([5]);
  });

  test('deleting the account brings the default account back', async () => {
    const { api } = simulated();
    await api.claimFirstOpen();
    await api.deleteAccount();
    expect(await api.wallet()).toMatchObject({ coins: 12450 });
    expect((await api.rewards()).firstOpenClaimed).toBe(false);
  });
});

describe('publishing', () => {
  test('an upload without a slug takes one from its title, and is sent for review', async () => {
    const { api } = simulated();
    await api.setBirthYear(2000);
    const game = await api.uploadComplete('up1', { title: 'Hi!', category: 'puzzle', description: '', iconUploadId: 'up2', screenshotUploadIds: [] });
    expect(game).toMatchObject({ slug: 'hix', kind: 'uploaded', status: 'private', owner: { handle: 'player_4821' } });
    const again = await api.uploadComplete('up3', { gameSlug: 'hix', title: 'Hi again', category: 'word', description: 'New', iconUploadId: 'up2', screenshotUploadIds: [] });
    expect(again).toMatchObject({ title: { en: 'Hi again' }, description: { en: 'New' } });
    expect((await api.myGames()).map(({ slug }) => slug)).toEqual(['hix']);
    expect(await api.submitGame('hix')).toMatchObject({ status: 'in_review' });
    expect(await rejection(api.submitGame('not-mine'))).toBe('NOT_FOUND');
  });

  test.each([
    ['Hi!', 'hix'],
    ['  Space -- Cat 3000  ', 'space-cat-3000'],
    ['Ünïcode', 'n-code'],
    ['a'.repeat(27) + ' b', 'a'.repeat(27)],
  ])('the title %j makes the slug %s', async (title, slug) => {
    const { api } = simulated();
    await api.setBirthYear(2000);
    const game = await api.uploadComplete('up1', { title, category: 'puzzle', description: '', iconUploadId: 'up2', screenshotUploadIds: [] });
    expect(game.slug).toBe(slug);
  });
});

describe('persistence', () => {
  test('a change is stored before the operation answers', async () => {
    const { api, mem } = simulated();
    await api.follow('sample_e', true);
    expect(JSON.parse(mem.data.get('fyx.mock.p4b')!).follows.sample_e).toBe(true);
  });

  test('a refused write is an error and leaves the account as it was', async () => {
    const mem = memoryMem({}, (key) => key === 'fyx.mock.p4b');
    const { api } = simulated({}, mem);
    const error = await api.claimFirstOpen().catch((err: unknown) => err);
    expect(error).toMatchObject({ code: 'INTERNAL', status: 500 });
    expect(await api.wallet()).toMatchObject({ coins: 12450 });
    expect((await api.rewards()).firstOpenClaimed).toBe(false);
  });

  test('generated ids stay unique across a reload', async () => {
    const mem = memoryMem();
    const first = simulated({}, mem).api;
    await first.setBirthYear(2000);
    const a = await first.sendMessage('c-sample_a', 'one', 'send-key-0001');
    const b = await simulated({}, mem).api.sendMessage('c-sample_a', 'two', 'send-key-0002');
    expect(b.id).not.toBe(a.id);
  });
});
