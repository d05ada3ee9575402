import { describe, expect, test } from 'vitest';
import {
  capabilityName, count, gameKind, imageUrl, orientation, positiveInt, records, routeFor, url, z, type RecordName,
} from '../../src/contract';
import type { SimulatedApi } from '../../src/mock';
import { simulated } from './harness';

// Each answer is put back into the record its route answers, where the client unwraps a member.
type Case = [string, string, string, (api: SimulatedApi) => Promise<unknown>, (answer: unknown) => unknown];
const as = (answer: unknown) => answer;
const cases: Case[] = [
  ['config', 'GET', '/api/v1/config', (api) => api.config(), as],
  ['fullConfig', 'GET', '/api/v1/config', (api) => api.fullConfig(), as],
  ['wallet', 'GET', '/api/v1/wallet', (api) => api.wallet(), as],
  ['games', 'GET', '/api/v1/games', (api) => api.games(), (items) => ({ items, next: null })],
  ['petek', 'GET', '/api/v1/petek', (api) => api.petek(), as],
  ['putPetek', 'PUT', '/api/v1/petek', (api) => api.putPetek({ pin: ['snake-loop'], order: ['snake-loop'] }), as],
  ['resetPetek', 'POST', '/api/v1/petek/reset', (api) => api.resetPetek(), as],
  ['playStart', 'POST', '/api/v1/play/start', (api) => api.playStart('sky-dash'), as],
  [
    'saveWrite',
    'PUT',
    '/api/v1/games/sky-dash/saves/main',
    (api) => api.saveWrite('sky-dash', 'main', { data: 'e30=', encoding: 'base64', meta: { progress: 0.5 } }),
    as,
  ],
  ['saveLoad', 'GET', '/api/v1/games/sky-dash/saves/main', (api) => api.saveLoad('sky-dash', 'main'), (record) => ({
    record,
  })],
  ['boardSubmit', 'POST', '/api/v1/games/sky-dash/leaderboards/best', (api) => api.boardSubmit('sky-dash', 'best', 42),
    as],
  [
    'boardTop',
    'GET',
    '/api/v1/games/sky-dash/leaderboards/best',
    (api) => api.boardTop('sky-dash', 'best', 'global', 10),
    (entries) => ({ entries }),
  ],
];

// The config read answers only these members of the configuration record.
const partial: Record<string, z.ZodType> = { config: records.clientConfig.pick({ flags: true, locales: true }) };

const schemaOf = (name: string, method: string, path: string): z.ZodType => {
  const res = routeFor(method, path)?.res;
  if (!res || res === 'binary' || res === 'text') throw new Error(`no record for ${method} ${path}`);
  return partial[name] ?? records[res as RecordName];
};

async function answersOf(api: SimulatedApi): Promise<unknown[]> {
  // Saves and boards are written first so that their reads have something to answer.
  await api.saveWrite('sky-dash', 'main', { data: 'x', encoding: 'utf8' });
  await api.boardSubmit('sky-dash', 'best', 10);
  const answers: unknown[] = [];
  for (const [, , , call] of cases) answers.push(await call(api));
  return answers;
}

describe.each([
  ['as built', {}],
  ['answering empty', { empty: cases.map(([name]) => name) }],
  ['with the design fixtures', { fixture: true }],
])('%s', (_, options) => {
  test('every answer parses with the response record of its route', async () => {
    const answers = await answersOf(simulated(options).api);
    cases.forEach(([name, method, path, , wrap], i) => {
      const result = schemaOf(name, method, path).safeParse(wrap(answers[i]));
      expect({ name, issues: result.error?.issues ?? [] }).toEqual({ name, issues: [] });
    });
  });
});

// The launch answer is the client's launch information, built from the launch record's parts.
const launchInfo = z.strictObject({
  slug: z.string(),
  title: z.string().min(1),
  kind: gameKind,
  orientation,
  iconUrl: imageUrl.nullable(),
  packUrl: url,
  gameOrigin: url,
  build: z.string(),
  sdk: z.boolean(),
  caps: z.partialRecord(capabilityName, positiveInt),
  playerId: z.string(),
  sizeMb: count,
  coverUrl: imageUrl.nullable(),
  achievements: count,
});

test('every sample launch answers launch information of contract values', async () => {
  const { api } = simulated({ packsOrigin: 'http://127.0.0.1:5174', fixture: true });
  for (const game of await api.games()) {
    const result = launchInfo.safeParse(await api.gameLaunch(game.slug));
    expect({ slug: game.slug, issues: result.error?.issues ?? [] }).toEqual({ slug: game.slug, issues: [] });
  }
});
