import { describe, expect, test } from 'vitest';
import {
  artRef, authSteamReq, birthYearReq, deleteAccountReq, equipReq, heroPickReq, meUpdateReq, profile, uploadTicket,
} from '../../src/contract';
import { examples } from '../../src/contract/examples';
import { accepts, issuesOf } from './helpers';

describe('meUpdateReq', () => {
  test('trims the display name and the title', () => {
    expect(meUpdateReq.parse({ displayName: '  Ayşe ', kunye: { title: ' Hex master ' } })).toEqual({
      displayName: 'Ayşe',
      kunye: { title: 'Hex master' },
    });
  });

  test.each<[object, boolean]>([
    [{ displayName: 'x' }, true],
    [{ displayName: 'x'.repeat(32) }, true],
    [{ displayName: 'x'.repeat(33) }, false],
    [{ displayName: '   ' }, false],
    [{ displayName: ` ${'x'.repeat(32)} ` }, true],
    [{ kunye: { title: 'x'.repeat(41) } }, false],
    [{ kunye: { favGames: ['a-1', 'b-2', 'c-3'] } }, true],
    [{ kunye: { favGames: ['a-1', 'b-2', 'c-3', 'd-4'] } }, false],
    [{ handle: 'Ayse' }, false],
    [{ profilePublic: false, locale: 'pt-BR' }, true],
    [{ locale: 'pt' }, false],
  ])('%j -> %s', (body, ok) => expect(accepts(meUpdateReq, body)).toBe(ok));

  test.each([[{ heroId: 'ninja' }], [{ kunye: { badges: [] } }]])('an unknown field %j is refused', (body) => {
    expect(issuesOf(meUpdateReq, body)[0]?.message).toMatch(/unrecognized key/i);
  });
});

describe('other account requests', () => {
  test.each<[string, object, boolean]>([
    ['delete confirmed', { confirm: 'DELETE', acknowledgeGemForfeit: true }, true],
    ['delete in lower case', { confirm: 'delete', acknowledgeGemForfeit: true }, false],
    ['delete without the forfeit', { confirm: 'DELETE' }, false],
    ['delete with the forfeit false', { confirm: 'DELETE', acknowledgeGemForfeit: false }, false],
  ])('%s', (_, body, ok) => expect(accepts(deleteAccountReq, body)).toBe(ok));

  test.each([[1900, true], [2100, true], [1899, false], [2101, false], [2000.5, false]])('birth year %d -> %s', (year, ok) =>
    expect(accepts(birthYearReq, { birthYear: year })).toBe(ok),
  );

  test.each([
    ['a'.repeat(16), true],
    ['0123456789abcdefABCDEF', true],
    ['a'.repeat(15), false],
    ['a'.repeat(4097), false],
    ['0123456789abcdeg', false],
  ])('steam ticket %s -> %s', (ticket, ok) => expect(accepts(authSteamReq, { deviceId: 'device-0001', ticket })).toBe(ok));

  test('a hero pick keeps undeclared fields out of the record without refusing them', () => {
    expect(heroPickReq.parse({ heroId: 'ninja', topId: 'ninja_top' })).toEqual({ heroId: 'ninja' });
    expect(accepts(heroPickReq, { heroId: 'x'.repeat(33) })).toBe(false);
  });

  test.each<[object, boolean]>([
    [{ mountId: null }, true],
    [{ mountId: 'mount_bee', heroId: 'hero_ninja' }, true],
    [{ heroId: null }, false],
    [{ mountId: 'bee' }, false],
  ])('equip %j -> %s', (body, ok) => expect(accepts(equipReq, body)).toBe(ok));
});

describe('records read by the client', () => {
  test('a profile seen without a session has no follow flags', () => {
    const { isFollowing: _a, followsYou: _b, ...anonymous } = examples.profile;
    expect(profile.parse(anonymous)).not.toHaveProperty('isFollowing');
  });

  test('an upload ticket without headers reads as an empty header map', () => {
    const { headers: _, ...ticket } = examples.uploadTicket;
    expect(uploadTicket.parse(ticket).headers).toEqual({});
  });

  test.each([
    ['/art/knight_head.webp', true],
    ['https://cdn.fyx.example/k.webp', true],
    ['/art/knight.png', false],
    ['/art/../x.webp', false],
    ['/assets/hero-knight-AbC_12-9.webp', true],
    ['/assets/gen/hero-knight.webp', true],
    ['/assets/../secret.webp', false],
    ['/assets/a/b/c.webp', false],
    ['/assets/x.js', false],
    ['javascript:alert(1)', false],
  ])('art ref %s -> %s', (value, ok) => expect(accepts(artRef, value)).toBe(ok));
});
