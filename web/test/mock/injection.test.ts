import { expect, test } from 'vitest';
import { readQueryFlags } from '../../src/api/select';
import { simulatedOptions } from '../../src/mock';
import { simulated } from './harness';

const lostNetwork = { name: 'TypeError', message: 'Failed to fetch' };

test('a failing operation rejects like a lost network while the others work', async () => {
  const { api } = simulated(simulatedOptions(readQueryFlags('?mockFail=me,petek')));
  await expect(api.me()).rejects.toMatchObject(lostNetwork);
  await expect(api.petek()).rejects.toMatchObject(lostNetwork);
  expect((await api.wallet()).coins).toBe(12450);
});

test('failing everything spares reset', async () => {
  const { api } = simulated({ fail: true });
  await expect(api.wallet()).rejects.toMatchObject(lostNetwork);
  await expect(api.ping()).rejects.toMatchObject(lostNetwork);
  expect(() => api.reset()).not.toThrow();
});

test.each<[string, (api: ReturnType<typeof simulated>['api']) => Promise<unknown>, unknown]>([
  ['games', (api) => api.games(), []],
  ['boardTop', (api) => api.boardTop('sky-dash', 'b', 'global', 5), []],
  ['petek', (api) => api.petek(), { version: 1, cells: [] }],
  ['config', (api) => api.config(), { flags: { events: false }, locales: [] }],
])('an empty %s keeps the shape of its answer', async (name, call, expected) => {
  const { api } = simulated({ empty: [name] });
  await api.boardSubmit('sky-dash', 'b', 10);
  expect(await call(api)).toEqual(expected);
});

test('a name in both lists answers empty', async () => {
  const { api } = simulated({ fail: ['games', 'petek'], empty: ['games'] });
  expect(await api.games()).toEqual([]);
  await expect(api.petek()).rejects.toMatchObject(lostNetwork);
});
