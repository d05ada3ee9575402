import { describe, expect, test } from 'vitest';
import { createContext } from '../../src/mock/context';
import { localDateOf } from '../../src/mock/dates';
import { memoryMem, NOW, simulated } from './harness';

describe('account state', () => {
  test('a fresh account has the default wallet, follows and conversations', async () => {
    const { api } = simulated();
    const wallet = { coins: 12450, gems: 320, gemsPaid: 0, gemsFree: 320, firstPurchaseBonus: true };
    expect(await api.wallet()).toEqual(wallet);
    const state = api._state();
    expect(state.me).toMatchObject({ handle: 'player_4821', displayName: 'You', heroId: 'knight', birthYear: null });
    const follows = { sample_a: true, sample_b: true, sample_c: false, sample_d: false, sample_e: false };
    expect(state.follows).toEqual(follows);
    const [challenge, answer] = state.messages['c-sample_a']!;
    expect(answer!.at - challenge!.at).toBe(100_000);
    expect(answer).toMatchObject({ text: 'Challenge accepted', mine: true });
    expect(state.messages['c-sample_b']!.map((m) => m.text)).toEqual(['gg']);
  });

  test('honeycomb, saves, leaderboards and a reset account outlive the object', async () => {
    const stored = { wallet: { coins: 5, gems: 0, gemsPaid: 0, gemsFree: 0, firstPurchaseBonus: false } };
    const first = simulated({}, memoryMem({ 'fyx.mock.p4b': JSON.stringify(stored) }));
    expect((await first.api.wallet()).coins).toBe(5);
    first.api.reset();
    await first.api.putPetek({ remove: ['sky-dash'] });
    await first.api.saveWrite('sky-dash', 'main', { data: 'x', encoding: 'utf8' });
    await first.api.boardSubmit('sky-dash', 'distance', 50);

    const { api } = simulated({}, first.mem);
    expect((await api.wallet()).coins).toBe(12450);
    expect(await api.petek()).toMatchObject({ version: 2 });
    expect((await api.petek()).cells.map((cell) => cell.game?.slug)).not.toContain('sky-dash');
    expect((await api.saveLoad('sky-dash', 'main'))?.rev).toBe(1);
    expect((await api.boardSubmit('sky-dash', 'distance', 40)).best).toBe(false);
  });

  test('a stored state wins over the fixture choice and gains members it lacks', async () => {
    const stored = { wallet: { coins: 5, gems: 0, gemsPaid: 0, gemsFree: 0, firstPurchaseBonus: false } };
    const { api } = simulated({ fixture: true }, memoryMem({ 'fyx.mock.p4b': JSON.stringify(stored) }));
    expect((await api.wallet()).coins).toBe(5);
    expect(api._state().rewards).toEqual({ firstOpenClaimed: false, day: 0, claimedDate: null });
  });

  test.each(['{"me": ', 'null', '[1,2]', '42'])('an unreadable state %j starts afresh and is kept aside', async (text) => {
    const mem = memoryMem({ 'fyx.mock.p4b': text });
    const { api } = simulated({}, mem);
    expect((await api.wallet()).coins).toBe(12450);
    api.reset();
    expect(mem.data.get('fyx.mock.p4b.unreadable')).toBe(text);
    expect(JSON.parse(mem.data.get('fyx.mock.p4b')!)).toMatchObject({ seq: 0 });
  });

  test('reset returns honeycomb and account to their defaults and keeps saves', async () => {
    const { api, mem } = simulated({ fixture: true });
    await api.putPetek({ remove: ['sky-dash'] });
    await api.saveWrite('sky-dash', 'main', { data: 'x', encoding: 'utf8' });
    api._state().me.displayName = 'Changed';
    api.reset();
    expect(mem.data.get('fyx.mock.petek')).toBe('');
    expect(api._state().me.displayName).toBe('You');
    expect(await api.petek()).toMatchObject({ version: 1 });
    expect((await api.saveLoad('sky-dash', 'main'))?.data).toBe('x');
  });

  test('when the store refuses writes the page keeps working on its own copy', async () => {
    const { api } = simulated({}, memoryMem({}, () => true));
    await api.putPetek({ remove: ['sky-dash'] });
    expect((await api.petek()).version).toBe(2);
  });
});

describe('status reads', () => {
  test.each([
    [null, true],
    ['2020-01-01', true],
    [localDateOf(NOW), false],
  ])('daily reward claimed on %s -> claimable %s', async (claimedDate, claimable) => {
    const { api } = simulated();
    api._state().rewards.claimedDate = claimedDate;
    expect(await api.dailyClaimable()).toBe(claimable);
  });

  test.each([[false], [true]])('an event is active exactly with the fixtures (%s)', async (fixture) => {
    expect(await simulated({ fixture }).api.eventActive()).toBe(fixture);
  });

  test('the configuration offers the ten languages and no live event', async () => {
    const config = await simulated().api.config();
    expect(config).toEqual({
      flags: { events: false },
      locales: ['en', 'tr', 'de', 'fr', 'es', 'pt-BR', 'ru', 'ja', 'ko', 'zh-Hans'],
    });
  });

  test('the full configuration adds the ladder, the packs and the make prices', async () => {
    const full = await simulated().api.fullConfig();
    expect(full.makePrices).toEqual({ hizli: 200, ultra: 2000 });
    expect(full.gemPacks.map((pack) => [pack.gems, pack.priceUsdCents, pack.badge])).toEqual([
      [100, 99, null],
      [200, 199, null],
      [550, 499, 'popular'],
      [1100, 999, null],
      [2300, 1999, null],
      [6000, 4999, 'best_value'],
    ]);
    const days = full.rewardLadder.days;
    expect([days[6], days[13], days[20], days[29], days[0]]).toEqual([
      [{ type: 'item', itemId: 'mount_unicorn' }],
      [{ type: 'gems', amount: 100 }, { type: 'item', itemId: 'cape_hero' }],
      [{ type: 'coins', amount: 250 }],
      [{ type: 'item', itemId: 'mount_gold_dragon' }],
      [{ type: 'coins', amount: 100 }],
    ]);
  });

  test.each([
    [undefined, 700],
    [0, 700],
    [250, 250],
  ])('a make step of %s ms runs at %d ms', (makeStepMs, expected) => {
    expect(createContext(makeStepMs === undefined ? {} : { makeStepMs }).makeStepMs).toBe(expected);
  });
});
