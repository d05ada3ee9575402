import { createHash } from 'node:crypto';
import { describe, expect, it } from 'vitest';
import { sha256Hex } from '../../../src/screens/upload';

/** A blob that counts the slices read from it and the largest one. */
function watchedBlob(bytes: Uint8Array<ArrayBuffer>) {
  const blob = new Blob([bytes]);
  const reads: number[] = [];
  const slice = blob.slice.bind(blob);
  blob.slice = (start?: number, end?: number) => {
    const part = slice(start, end);
    reads.push(part.size);
    return part;
  };
  return { blob, reads };
}

describe('sha256Hex', () => {
  it.each([
    ['', 'e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855'],
    ['abc', 'ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad'],
    [
      'abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq',
      '248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1',
    ],
  ])('digests %j', async (text, digest) => {
    expect(await sha256Hex(new Blob([text]))).toBe(digest);
  });

  it('digests a file larger than one slice, reading one slice at a time', async () => {
    const { blob, reads } = watchedBlob(new TextEncoder().encode('a'.repeat(1_000_000)));
    expect(await sha256Hex(blob, 65_536)).toBe('cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0');
    expect(reads).toHaveLength(Math.ceil(1_000_000 / 65_536));
    expect(Math.max(...reads)).toBe(65_536);
  });

  it('agrees with the platform digest when the size is not a multiple of the slice', async () => {
    const bytes = Uint8Array.from({ length: 300_007 }, (_, i) => (i * 7919) % 251);
    const expected = createHash('sha256').update(bytes).digest('hex');
    expect(await sha256Hex(new Blob([bytes]), 4096)).toBe(expected);
  });
});
