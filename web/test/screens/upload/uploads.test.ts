import { describe, expect, it, vi } from 'vitest';
import type { UploadTarget } from '../../../src/api';
import type { ClipUploadTicket, ClipView, GameOwnerView, UploadTicket } from '../../../src/contract';
import { examples } from '../../../src/contract/examples';
import { FileProblemError, sha256Hex, uploadClip, uploadGame, uploadPhoto, type ClipUploadApi, type GameUploadApi } from '../../../src/screens/upload';
import { deferred } from '../../support/doubles';

const fileOf = (name: string, type: string, text: string) => new File([text], name, { type });

/** A storage stand-in: records what was sent, answers a tag per body unless told otherwise. */
function storage(tagOf: (body: string) => string | null = (body) => `"${body}"`) {
  const sent: Array<{ url: string; body: string }> = [];
  let inFlight = 0;
  let mostInFlight = 0;
  const upload = vi.fn(async (target: UploadTarget, data: BodyInit) => {
    inFlight += 1;
    mostInFlight = Math.max(mostInFlight, inFlight);
    const body = await (data as Blob).text();
    await Promise.resolve();
    inFlight -= 1;
    sent.push({ url: target.url, body });
    return tagOf(body);
  });
  return { upload, sent, mostInFlight: () => mostInFlight };
}

function clipTicket(partSize: number, parts: number[]): ClipUploadTicket {
  return {
    clipId: 'clip9',
    uploadId: 'up9',
    partSize,
    parts: parts.map((n) => ({ n, url: `https://store.test/up9/${n}` })),
    expiresAt: 1,
  };
}

function clipApi(ticket: ClipUploadTicket, tagOf?: (body: string) => string | null) {
  const store = storage(tagOf);
  const clip = { ...(examples.clipView as ClipView), id: ticket.clipId };
  const api = {
    clipCreate: vi.fn(async () => ticket),
    clipComplete: vi.fn(async () => clip),
    deleteClip: vi.fn(async () => undefined),
    upload: store.upload,
  } satisfies ClipUploadApi;
  return { api, store, clip };
}

const details = { gameSlug: 'tile-tap', durationS: 14, title: '  best run  ' };

describe('uploadClip', () => {
  it('sends the parts in order, one at a time, reporting progress, then completes with their tags', async () => {
    const { api, store, clip } = clipApi(clipTicket(4, [3, 1, 2]));
    const progress: number[] = [];
    const result = await uploadClip(api, fileOf('run.MOV', '', '0123456789'), details, (share) => progress.push(share));
    expect(result).toBe(clip);
    expect(api.clipCreate).toHaveBeenCalledWith({
      gameSlug: 'tile-tap',
      contentType: 'video/quicktime',
      bytes: 10,
      durationS: 14,
      source: 'upload',
    });
    expect(store.sent).toEqual([
      { url: 'https://store.test/up9/1', body: '0123' },
      { url: 'https://store.test/up9/2', body: '4567' },
      { url: 'https://store.test/up9/3', body: '89' },
    ]);
    expect(store.mostInFlight()).toBe(1);
    expect(progress).toEqual([0.4, 0.8, 1]);
    expect(api.clipComplete).toHaveBeenCalledWith(
      'clip9',
      'up9',
      [
        { n: 1, etag: '"0123"' },
        { n: 2, etag: '"4567"' },
        { n: 3, etag: '"89"' },
      ],
      'best run',
    );
    expect(api.deleteClip).not.toHaveBeenCalled();
  });

  it('sends an answer without a tag as an empty tag, and a blank caption as none', async () => {
    const { api } = clipApi(clipTicket(8, [1]), () => null);
    await uploadClip(api, fileOf('a.webm', 'video/webm', 'xyz'), { ...details, title: '   ' }, () => undefined);
    expect(api.clipComplete).toHaveBeenCalledWith('clip9', 'up9', [{ n: 1, etag: '' }], undefined);
  });

  it('fails on a part the ticket has no entry for, and deletes the clip it created', async () => {
    const { api, store } = clipApi(clipTicket(4, [1, 3]));
    await expect(uploadClip(api, fileOf('a.mp4', 'video/mp4', '0123456789'), details, () => undefined)).rejects.toThrow(
      'no URL for part 2',
    );
    expect(store.sent.map(({ body }) => body)).toEqual(['0123']);
    expect(api.clipComplete).not.toHaveBeenCalled();
    expect(api.deleteClip).toHaveBeenCalledWith('clip9');
  });

  it('passes on a refused part even when the clean-up fails too', async () => {
    const { api } = clipApi(clipTicket(4, [1, 2, 3]));
    const refused = new Error('upload failed (500)');
    api.upload.mockRejectedValueOnce(refused);
    api.deleteClip.mockRejectedValueOnce(new Error('offline'));
    await expect(uploadClip(api, fileOf('a.mp4', 'video/mp4', '0123456789'), details, () => undefined)).rejects.toBe(refused);
    expect(api.upload).toHaveBeenCalledTimes(1);
    expect(api.deleteClip).toHaveBeenCalledWith('clip9');
  });

  it('refuses a file that is not a video before asking for a ticket', async () => {
    const { api } = clipApi(clipTicket(4, [1]));
    await expect(uploadClip(api, fileOf('notes.txt', 'text/plain', 'hi'), details, () => undefined)).rejects.toEqual(
      new FileProblemError('wrong_type'),
    );
    expect(api.clipCreate).not.toHaveBeenCalled();
  });
});

describe('uploadGame', () => {
  function gameApi() {
    const store = storage();
    const calls: string[] = [];
    const owner = examples.gameOwnerView as GameOwnerView;
    const ticketFor = (id: string): UploadTicket => ({ uploadId: id, method: 'PUT', url: `https://store.test/${id}`, headers: {}, expiresAt: 1 });
    const api = {
      uploadCreate: vi.fn(async ({ kind }: { kind: string }) => {
        calls.push(`create ${kind}`);
        return ticketFor(`up-${kind}`);
      }),
      uploadComplete: vi.fn(async () => {
        calls.push('complete');
        return owner;
      }),
      upload: vi.fn(async (target: UploadTarget, data: BodyInit) => {
        calls.push(`send ${target.url}`);
        return store.upload(target, data);
      }),
    } satisfies GameUploadApi;
    return { api, calls, owner };
  }

  it('uploads the icon, then the pack, then completes, naming each step first', async () => {
    const { api, calls, owner } = gameApi();
    const icon = fileOf('icon.PNG', '', 'icon-bytes');
    const pack = fileOf('game.zip', 'application/x-zip-compressed', 'pack-bytes');
    const steps: string[] = [];
    const result = await uploadGame(
      api,
      { icon, pack, title: ' Tile Tap ', description: ' Tap tiles. ', category: 'puzzle', gameSlug: 'tile-tap' },
      (step) => {
        steps.push(step);
        calls.push(`step ${step}`);
      },
    );
    expect(result).toBe(owner);
    expect(steps).toEqual(['icon', 'pack', 'check']);
    expect(calls).toEqual([
      'step icon',
      'create icon',
      'send https://store.test/up-icon',
      'step pack',
      'create pack',
      'send https://store.test/up-pack',
      'step check',
      'complete',
    ]);
    expect(api.uploadCreate).toHaveBeenNthCalledWith(1, {
      kind: 'icon',
      contentType: 'image/png',
      bytes: 10,
      sha256: await sha256Hex(icon),
      gameSlug: 'tile-tap',
    });
    expect(api.uploadCreate).toHaveBeenNthCalledWith(2, expect.objectContaining({ kind: 'pack', contentType: 'application/zip' }));
    expect(api.uploadComplete).toHaveBeenCalledWith('up-pack', {
      title: 'Tile Tap',
      description: 'Tap tiles.',
      category: 'puzzle',
      iconUploadId: 'up-icon',
      screenshotUploadIds: [],
      gameSlug: 'tile-tap',
    });
  });

  it('stops at a pack that is not a zip, after the icon', async () => {
    const { api, calls } = gameApi();
    const game = { icon: fileOf('i.webp', '', 'i'), pack: fileOf('g.rar', '', 'p'), title: 'T', description: '', category: 'puzzle' as const };
    await expect(uploadGame(api, game, () => undefined)).rejects.toEqual(new FileProblemError('wrong_type'));
    expect(calls).toEqual(['create icon', 'send https://store.test/up-icon']);
    expect(api.uploadCreate.mock.calls[0]![0]).not.toHaveProperty('gameSlug');
  });
});

describe('uploadPhoto', () => {
  it('asks for a ticket with the detected type and sends the file to it', async () => {
    const ticket: UploadTicket = { uploadId: 'p1', method: 'PUT', url: 'https://store.test/p1', headers: { 'x-a': '1' }, expiresAt: 1 };
    const store = storage();
    const api = { photoTicket: vi.fn(async () => ticket), upload: store.upload };
    await uploadPhoto(api, fileOf('me.jpeg', '', 'face'));
    expect(api.photoTicket).toHaveBeenCalledWith('image/jpeg', 4);
    expect(store.upload).toHaveBeenCalledWith(ticket, expect.any(File));
    expect(store.sent).toEqual([{ url: 'https://store.test/p1', body: 'face' }]);
  });

  it('refuses a file that is no image before any request', async () => {
    const api = { photoTicket: vi.fn(), upload: vi.fn() };
    await expect(uploadPhoto(api, fileOf('me.gif', 'image/gif', 'x'))).rejects.toEqual(new FileProblemError('wrong_type'));
    expect(api.photoTicket).not.toHaveBeenCalled();
  });
});

describe('one part in flight', () => {
  it('does not start the next part before the storage answered the previous one', async () => {
    const { api } = clipApi(clipTicket(2, [1, 2]));
    const first = deferred<string | null>();
    api.upload.mockImplementationOnce(() => first.promise);
    const done = uploadClip(api, fileOf('a.mp4', 'video/mp4', 'abcd'), details, () => undefined);
    for (let turn = 0; turn < 20; turn += 1) await Promise.resolve();
    expect(api.upload).toHaveBeenCalledTimes(1);
    first.resolve('"t1"');
    await done;
    expect(api.upload).toHaveBeenCalledTimes(2);
  });
});
