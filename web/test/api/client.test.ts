import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { ApiError, GameNotFound, GameNotPlayable } from '../../src/api';
import type { SteamSignInApi } from '../../src/platform/desktop';
import { startHarness, type Harness } from './harness';
import { DISABLED_SLUG } from './server/world';

let h: Harness;
beforeEach(async () => {
  h = await startHarness();
  await h.api.me();
  h.take();
});
afterEach(async () => {
  expect(h.server.contractFaults).toEqual([]);
  await h.stop();
});

describe('error answers', () => {
  it.each([
    { name: 'an envelope', injection: { status: 409, envelope: { code: 'HANDLE_TAKEN', message: 'taken', detail: { suggest: 'ayse_k2' } } }, expected: { code: 'HANDLE_TAKEN', message: 'taken', status: 409, detail: { suggest: 'ayse_k2' } } },
    { name: 'an HTML error page', injection: { status: 502, raw: '<h1>Bad gateway</h1>' }, expected: { code: 'INTERNAL', message: 'Bad Gateway', status: 502 } },
    { name: 'a JSON body without envelope', injection: { status: 500, envelope: null }, expected: { code: 'INTERNAL', message: 'Internal Server Error', status: 500 } },
    { name: 'a success that is not JSON', injection: { status: 200, raw: 'OK' }, expected: { code: 'INTERNAL', status: 200 } },
    { name: 'a dropped connection', injection: { drop: true }, expected: { code: 'NETWORK', status: 0 } },
  ])('$name', async ({ injection, expected }) => {
    h.server.inject({ route: 'PATCH /api/v1/me', ...injection });
    const err = await h.api.updateMe({ handle: 'ayse_k' }).catch((e: unknown) => e);
    expect(err).toBeInstanceOf(ApiError);
    expect(err).toMatchObject({ name: 'ApiError', ...expected });
  });

  it('a request to an unreachable origin is a NETWORK error', async () => {
    await h.stop();
    await expect(h.api.wallet()).rejects.toMatchObject({ code: 'NETWORK', status: 0 });
    h = await startHarness();
  });

  it.each(['', '.', '..'])('the path segment %j is refused before anything is sent', async (segment) => {
    await expect(h.api.profile(segment)).rejects.toMatchObject({ code: 'VALIDATION', status: 0 });
    await expect(h.api.saveWrite('hex-runner', segment, { data: '', encoding: 'utf8' })).rejects.toBeInstanceOf(ApiError);
    expect(h.take()).toEqual([]);
  });

  it('other segments are percent-encoded into one', async () => {
    await h.api.clip('a/b?c').catch(() => undefined);
    expect(h.take()[0]).toMatchObject({ path: '/api/v1/clips/a%2Fb%3Fc', status: 404 });
  });
});

describe('gameLaunch', () => {
  it.each([
    ['unknown-game', GameNotFound, 'game unknown-game not found'],
    [DISABLED_SLUG, GameNotPlayable, `game ${DISABLED_SLUG} is not playable yet`],
  ] as const)('%s', async (slug, type, message) => {
    const err = await h.api.gameLaunch(slug).catch((e: unknown) => e);
    expect(err).toBeInstanceOf(type);
    expect(err).toMatchObject({ slug, message, name: type.name });
  });

  it('passes other failures through', async () => {
    h.server.inject({ route: 'GET /api/v1/games/:slug/launch', status: 503, envelope: { code: 'MAINTENANCE' } });
    await expect(h.api.gameLaunch('hex-runner')).rejects.toMatchObject({ code: 'MAINTENANCE', status: 503 });
  });
});

describe('upload', () => {
  const ticket = () => h.api.photoTicket('image/png', 3);

  it('sends the data with the ticket headers, no token, and returns the ETag', async () => {
    const etag = await h.api.upload(await ticket(), new Uint8Array([1, 2, 3]));
    const put = h.server.log.at(-1)!;
    expect(put).toMatchObject({ method: 'PUT', authorization: undefined });
    expect(etag).toBe(`"etag-${put.path.split('/').at(-1)}-3"`);
  });

  it.each([
    { name: 'a refusal', injection: { status: 403, raw: 'denied' }, expected: { code: 'UPSTREAM', message: 'upload failed (403)', status: 403 } },
    { name: 'a dropped connection', injection: { drop: true }, expected: { code: 'NETWORK', status: 0 } },
  ])('$name', async ({ injection, expected }) => {
    const target = await ticket();
    h.server.inject({ route: 'PUT /storage', ...injection });
    await expect(h.api.upload(target, new Uint8Array([1]))).rejects.toMatchObject(expected);
  });
});

describe('ping', () => {
  it.each([
    [undefined, true],
    [{ status: 503, envelope: { code: 'MAINTENANCE' } }, false],
    [{ drop: true }, false],
  ])('%o → %s', async (injection, expected) => {
    if (injection) h.server.inject({ route: 'GET /api/v1/health', ...injection });
    await expect(h.api.ping()).resolves.toBe(expected);
    expect(h.take()[0]).toMatchObject({ authorization: undefined });
  });
});

describe('request bodies', () => {
  it.each([
    ['deleteAccount', (api: Harness['api']) => api.deleteAccount(), { confirm: 'DELETE', acknowledgeGemForfeit: true }],
    ['pickHero without a top', (api: Harness['api']) => api.pickHero('ninja'), { heroId: 'ninja' }],
    ['pickHero with a top', (api: Harness['api']) => api.pickHero('ninja', 'ninja_top'), { heroId: 'ninja', topId: 'ninja_top' }],
    ['resetPetek', (api: Harness['api']) => api.resetPetek(), {}],
    ['uploadComplete', (api: Harness['api']) => api.uploadComplete('up_9', { title: 'X', category: 'arcade', iconUploadId: 'up_8' }).catch(() => undefined), { title: 'X', category: 'arcade', iconUploadId: 'up_8', uploadId: 'up_9' }],
  ])('%s', async (_, call, body) => {
    await call(h.api);
    expect(h.take()[0]!.body).toStrictEqual(body);
  });
});

describe('blocks', () => {
  it('follows its cursor past the first page, so every blocked player can be unblocked', async () => {
    const handles = Array.from({ length: 30 }, (_, i) => `blocked_${String(i).padStart(2, '0')}`);
    for (const handle of handles) await h.api.block(handle, true);
    const first = await h.api.blocks();
    expect(first.items).toHaveLength(25);
    const second = await h.api.blocks(first.next!);
    expect(second.next).toBeNull();
    expect([...first.items, ...second.items].map((user) => user.handle)).toEqual(handles);
    await h.api.block(second.items[4]!.handle, false);
    expect((await h.api.blocks(first.next!)).items).toHaveLength(4);
  });
});

describe('the desktop Steam sign-in', () => {
  it('uses the client as its sign-in API', async () => {
    const steam: SteamSignInApi = h.api;
    await expect(steam.platformSignIn('steam', { ticket: 'abcdef0123456789' })).resolves.toBe('signed-in');
  });
});

describe('saves', () => {
  it('a write against an outdated revision is refused with REV_CONFLICT', async () => {
    await h.api.saveWrite('hex-runner', 'main', { data: 'a', encoding: 'utf8' });
    await h.api.saveWrite('hex-runner', 'main', { data: 'b', encoding: 'utf8', baseRev: 1 });
    await expect(h.api.saveWrite('hex-runner', 'main', { data: 'c', encoding: 'utf8', baseRev: 1 })).rejects.toMatchObject({
      code: 'REV_CONFLICT',
      status: 409,
    });
    expect(await h.api.saveLoad('hex-runner', 'main')).toMatchObject({ rev: 2, data: 'b' });
  });
});
