import { describe, expect, it } from 'vitest';
import { parseRoute, routeHref, screenTitleKeys, tabIds, type Route } from '../../src/router/route';
import { en } from '../../src/i18n/en';

describe('parseRoute', () => {
  it.each<[string, Route]>([
    ['', { name: 'home' }],
    ['#', { name: 'home' }],
    ['#/', { name: 'home' }],
    ['#//', { name: 'home' }],
    ['#/play', { name: 'home' }],
    ['#/play/abc', { name: 'play', slug: 'abc', source: 'deeplink' }],
    ['#/play/abc?from=petek', { name: 'play', slug: 'abc', source: 'petek' }],
    ['#/play/abc/extra?from=clip', { name: 'play', slug: 'abc', source: 'clip' }],
    ['#/play/a%20b', { name: 'play', slug: 'a b', source: 'deeplink' }],
    ['#play/abc', { name: 'play', slug: 'abc', source: 'deeplink' }],
    ['#/user/%E0', { name: 'tab', id: 'user', rest: ['%E0'] }],
    ['#/user/ay%C5%9Fe', { name: 'tab', id: 'user', rest: ['ayşe'] }],
    ['#/store?paid=1', { name: 'tab', id: 'store', rest: [] }],
    ['#/hero/followers', { name: 'tab', id: 'hero', rest: ['followers'] }],
    ['#/missions//daily/', { name: 'tab', id: 'missions', rest: ['daily'] }],
    ['#/invite/ABC123', { name: 'home' }],
    ['#/Store', { name: 'home' }],
    ['#/nowhere/at/all', { name: 'home' }],
  ])('%j', (hash, expected) => {
    expect(parseRoute(hash)).toEqual(expected);
  });

  it('reads "from" only from the part before a second "?"', () => {
    expect(parseRoute('#/play/abc?x=1?from=petek')).toEqual({ name: 'play', slug: 'abc', source: 'deeplink' });
  });
});

describe('routeHref', () => {
  it.each<[Route, string]>([
    [{ name: 'home' }, '#/'],
    [{ name: 'play', slug: 'a b', source: 'deeplink' }, '#/play/a%20b'],
    [{ name: 'play', slug: 'abc', source: 'petek' }, '#/play/abc?from=petek'],
    [{ name: 'play', slug: 'a/b', source: 'a&b' }, '#/play/a%2Fb?from=a%26b'],
    [{ name: 'tab', id: 'store', rest: [] }, '#/store'],
    [{ name: 'tab', id: 'user', rest: ['ayşe'] }, '#/user/ay%C5%9Fe'],
    [{ name: 'tab', id: 'messages', rest: ['c 1', 'x?y'] }, '#/messages/c%201/x%3Fy'],
  ])('%j is %s', (route, expected) => {
    expect(routeHref(route)).toBe(expected);
    expect(parseRoute(expected)).toEqual(route);
  });
});

describe('tab ids', () => {
  it('has a title text for each of the fourteen ids', () => {
    expect(tabIds).toHaveLength(14);
    for (const id of tabIds) expect(en).toHaveProperty([screenTitleKeys[id]]);
  });
});
