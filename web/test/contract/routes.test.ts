import { describe, expect, test } from 'vitest';
import { matchRoute, records, routeFor, routes, routeSchemas, type RouteDescriptor } from '../../src/contract';
import golden from './routes.golden.json';

const countBy = (key: (route: RouteDescriptor) => string | undefined) => {
  const counts: Record<string, number> = {};
  for (const route of routes) {
    const value = key(route);
    if (value !== undefined) counts[value] = (counts[value] ?? 0) + 1;
  }
  return counts;
};

describe('route table', () => {
  test('matches the golden table row by row', () => {
    expect(routes).toHaveLength(146);
    golden.forEach((row, index) => expect({ row: index + 1, ...routes[index] }).toEqual({ row: index + 1, ...row }));
  });

  test('counts by method, auth level and flag', () => {
    expect(countBy((r) => r.method)).toEqual({ GET: 62, POST: 69, PUT: 7, PATCH: 2, DELETE: 6 });
    expect(countBy((r) => r.auth)).toEqual({ public: 36, player: 80, admin: 30 });
    expect(countBy((r) => (r.ageGate ? 'ageGate' : undefined))).toEqual({ ageGate: 11 });
    expect(countBy((r) => (r.audit ? 'audit' : undefined))).toEqual({ audit: 16 });
    expect(countBy((r) => r.verify)).toEqual({ stripe: 1, apple: 1, google: 1, levelplay: 1, applixir: 1 });
  });

  test('only the key set, the update routes and the crawler files live outside /api/v1', () => {
    expect(routes.filter((r) => !r.path.startsWith('/api/v1/')).map((r) => `${r.method} ${r.path}`)).toEqual([
      'GET /.well-known/jwks.json',
      'POST /api/ota/check',
      'POST /api/ota/report',
      'GET /api/ota/files/:file',
      'GET /api/ota/objects/:hash',
      'GET /sitemap.xml',
      'GET /robots.txt',
      'GET /llms.txt',
    ]);
  });

  test('method and path are unique', () => {
    expect(new Set(routes.map((r) => `${r.method} ${r.path}`)).size).toBe(routes.length);
  });

  test('the admin routes that perform the authenticator step are reachable before it', () => {
    expect(routes.filter((r) => r.beforeTotp).map((r) => `${r.method} ${r.path}`)).toEqual([
      'GET /api/v1/admin/me',
      'POST /api/v1/admin/totp/verify',
      'POST /api/v1/admin/totp/enrol',
      'POST /api/v1/admin/totp/enrol/confirm',
    ]);
  });

  test('every named record resolves to a schema; raw bodies have none', () => {
    for (const route of routes) {
      const schemas = routeSchemas(route);
      if (route.body) expect(schemas.body).toBe(records[route.body]);
      if (route.query) expect(schemas.query).toBe(records[route.query]);
      expect(schemas.res === undefined).toBe(route.res === 'binary' || route.res === 'text');
    }
    expect(routeSchemas(routeFor('GET', '/sitemap.xml')!).res).toBeUndefined();
  });

  test('the only DELETE with a body is the account deletion', () => {
    expect(routes.filter((r) => r.method === 'DELETE' && r.body).map((r) => r.path)).toEqual(['/api/v1/me']);
  });
});

describe('routeFor', () => {
  test.each([
    ['GET', '/api/v1/health', '/api/v1/health'],
    ['GET', '/api/v1/make/quote', '/api/v1/make/quote'],
    ['GET', '/api/v1/make/m_1', '/api/v1/make/:id'],
    ['POST', '/api/v1/make/m_1/publish', '/api/v1/make/:id/publish'],
    ['GET', '/api/v1/me/games', '/api/v1/me/games'],
    ['PATCH', '/api/v1/me/games/hex-runner', '/api/v1/me/games/:slug'],
    ['DELETE', '/api/v1/me', '/api/v1/me'],
    ['GET', '/api/v1/games/hex-runner/leaderboards/best?scope=daily&n=5', '/api/v1/games/:slug/leaderboards/:board'],
    ['POST', '/api/v1/admin/review/make/m_1', '/api/v1/admin/review/:kind/:id'],
    ['POST', '/api/v1/admin/totp/enrol/confirm', '/api/v1/admin/totp/enrol/confirm'],
    ['post', '/api/v1/iap/restore', '/api/v1/iap/restore'],
    ['GET', '/.well-known/jwks.json', '/.well-known/jwks.json'],
    ['GET', '/api/ota/objects/abc', '/api/ota/objects/:hash'],
  ])('%s %s -> %s', (method, path, expected) => {
    expect(routeFor(method, path)?.path).toBe(expected);
  });

  test.each([
    ['GET', '/api/v1/nothing'],
    ['PUT', '/api/v1/health'],
    ['GET', '/api/v1/games/a/b/launch'],
    ['GET', '/api/v1/games//launch'],
    ['GET', '/api/v1/health/'],
    ['GET', 'api/v1/health'],
    ['GET', '/api/v1/clips/%E0%A4%A'],
  ])('%s %s has no route', (method, path) => {
    expect(routeFor(method, path)).toBeUndefined();
  });

  test('path parameters are decoded and a percent-encoded slash stays in one segment', () => {
    expect(matchRoute('GET', '/api/v1/games/hex-runner/saves/slot%2F1')?.params).toEqual({
      slug: 'hex-runner',
      slot: 'slot/1',
    });
    expect(matchRoute('POST', '/api/v1/admin/review/clip/c%201')?.params).toEqual({ kind: 'clip', id: 'c 1' });
  });
});
