import { describe, expect, test } from 'vitest';
import {
  clipCreateReq, errorCodes, errorEnvelope, errorStatus, failureCode, isPayloadTooLarge, photoUploadReq, saveWriteReq,
  uploadCreateReq, z,
} from '../../src/contract';
import golden from './errors.golden.json';

describe('error codes', () => {
  test('match the golden table in order, with their statuses', () => {
    expect(Object.entries(errorStatus)).toEqual(golden);
    expect(errorCodes).toEqual(golden.map(([code]) => code));
  });

  test('the envelope accepts a known code with detail and refuses unknown codes and long messages', () => {
    expect(errorEnvelope.safeParse({ error: { code: 'TOTP_REQUIRED', message: 'step', detail: { enrolled: true } } }).success).toBe(true);
    expect(errorEnvelope.safeParse({ error: { code: 'NETWORK', message: 'x' } }).success).toBe(false);
    expect(errorEnvelope.safeParse({ error: { code: 'INTERNAL', message: 'x'.repeat(500) } }).success).toBe(true);
    expect(errorEnvelope.safeParse({ error: { code: 'INTERNAL', message: 'x'.repeat(501) } }).success).toBe(false);
  });
});

describe('size limits answer PAYLOAD_TOO_LARGE, other failures VALIDATION', () => {
  const photo = { contentType: 'image/png' };
  const clip = { gameSlug: 'hex-runner', contentType: 'video/mp4', durationS: 10, source: 'upload' };
  const upload = { kind: 'pack', contentType: 'application/zip', sha256: 'a'.repeat(64) };
  const save = { encoding: 'utf8' };
  test.each<[string, z.ZodType, object, 'ok' | 'VALIDATION' | 'PAYLOAD_TOO_LARGE']>([
    ['photo at the limit', photoUploadReq, { ...photo, bytes: 8_000_000 }, 'ok'],
    ['photo above the limit', photoUploadReq, { ...photo, bytes: 8_000_001 }, 'PAYLOAD_TOO_LARGE'],
    ['photo of 0 bytes', photoUploadReq, { ...photo, bytes: 0 }, 'VALIDATION'],
    ['photo of a wrong type', photoUploadReq, { contentType: 'image/gif', bytes: 10 }, 'VALIDATION'],
    ['clip at the limit', clipCreateReq, { ...clip, bytes: 300_000_000 }, 'ok'],
    ['clip above the limit', clipCreateReq, { ...clip, bytes: 300_000_001 }, 'PAYLOAD_TOO_LARGE'],
    ['upload at the limit', uploadCreateReq, { ...upload, bytes: 250_000_000 }, 'ok'],
    ['upload above the limit', uploadCreateReq, { ...upload, bytes: 250_000_001 }, 'PAYLOAD_TOO_LARGE'],
    ['save the service can store', saveWriteReq, { ...save, data: 'x'.repeat(1_398_106) }, 'ok'],
    ['save longer than the service stores', saveWriteReq, { ...save, data: 'x'.repeat(1_398_107) }, 'PAYLOAD_TOO_LARGE'],
  ])('%s', (_, schema, body, expected) => {
    const result = schema.safeParse(body);
    expect(result.success ? 'ok' : failureCode(result.error)).toBe(expected);
    if (!result.success) expect(isPayloadTooLarge(result.error)).toBe(expected === 'PAYLOAD_TOO_LARGE');
  });

  test('a save is refused, not cut short', () => {
    const result = saveWriteReq.safeParse({ data: 'x'.repeat(1_400_000), encoding: 'utf8' });
    expect(result.success).toBe(false);
  });
});
