import { describe, expect, test } from 'vitest';
import {
  clipCompleteReq, clipCreateReq, clipFeedQuery, gameMetaUpdateReq, inviteRedeemReq, isMakeFinished, makeCreateReq,
  makeState, uploadCompleteReq, uploadCreateReq,
} from '../../src/contract';
import { examples } from '../../src/contract/examples';
import { accepts, issuesOf } from './helpers';

describe('clips', () => {
  const clip = examples.clipCreateReq;
  test.each<[object, boolean]>([
    [{ durationS: 120 }, true],
    [{ durationS: 121 }, false],
    [{ durationS: 0 }, false],
    [{ durationS: 0.1 }, true],
    [{ bytes: 1 }, true],
    [{ contentType: 'video/avi' }, false],
    [{ source: 'camera' }, false],
  ])('create %j -> %s', (change, ok) => expect(accepts(clipCreateReq, { ...clip, ...change })).toBe(ok));

  test('completion needs at least one part and trims the title', () => {
    expect(accepts(clipCompleteReq, { uploadId: 'up_1', parts: [] })).toBe(false);
    expect(clipCompleteReq.parse({ uploadId: 'up_1', parts: [{ n: 1, etag: 'e' }], title: '  hi  ' }).title).toBe('hi');
    expect(accepts(clipCompleteReq, { uploadId: 'up_1', parts: [{ n: 0, etag: 'e' }] })).toBe(false);
    expect(accepts(clipCompleteReq, { uploadId: 'up_1', parts: [{ n: 1, etag: 'e' }], title: 'x'.repeat(81) })).toBe(false);
  });

  test.each([
    [{}, false],
    [{ following: 'true' }, true],
    [{ following: 'false' }, false],
  ])('feed query %j follows only %s', (query, following) => expect(clipFeedQuery.parse(query).following).toBe(following));
});

describe('make', () => {
  const make = { mode: 'hizli', idemKey: 'make-000001' };
  test.each([
    ['abc', true],
    ['  abc  ', true],
    [' ab ', false],
    ['x'.repeat(2000), true],
    ['x'.repeat(2001), false],
  ])('prompt %j -> %s', (prompt, ok) => expect(accepts(makeCreateReq, { ...make, prompt })).toBe(ok));

  test('a free credit is not spent unless asked', () => {
    expect(makeCreateReq.parse({ ...make, prompt: 'a snake' }).useFree).toBe(false);
  });

  test('only done, failed and refunded end a job', () => {
    expect(makeState.options.filter(isMakeFinished)).toEqual(['done', 'failed', 'refunded']);
  });
});

describe('uploads', () => {
  const complete = examples.uploadCompleteReq;
  test.each<[object, boolean]>([
    [{ title: 'x'.repeat(40) }, true],
    [{ title: 'x'.repeat(41) }, false],
    [{ title: '   ' }, false],
    [{ screenshotUploadIds: Array(6).fill('up_5') }, true],
    [{ screenshotUploadIds: Array(7).fill('up_5') }, false],
    [{ description: 'x'.repeat(2001) }, false],
  ])('complete %j -> %s', (change, ok) => expect(accepts(uploadCompleteReq, { ...complete, ...change })).toBe(ok));

  test('completion fills the optional lists', () => {
    expect(uploadCompleteReq.parse(complete)).toMatchObject({ description: '', screenshotUploadIds: [] });
  });

  test.each([['a'.repeat(64), true], ['A'.repeat(64), false], ['a'.repeat(63), false]])('sha256 %s -> %s', (sha256, ok) =>
    expect(accepts(uploadCreateReq, { ...examples.uploadCreateReq, sha256 })).toBe(ok),
  );

  test('the owner edit is strict', () => {
    expect(issuesOf(gameMetaUpdateReq, { status: 'approved' })[0]?.message).toMatch(/unrecognized key/i);
    expect(accepts(gameMetaUpdateReq, { tags: Array(11).fill('t') })).toBe(false);
  });
});

test.each([['HEX42AB', true], ['ABC123', true], ['ABCDEFGHIJ', true], ['hex42ab', false], ['ABC12', false], ['ABCDEFGHIJK', false]])(
  'invite code %s -> %s',
  (code, ok) => expect(accepts(inviteRedeemReq, { code })).toBe(ok),
);
