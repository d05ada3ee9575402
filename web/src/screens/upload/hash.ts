// SHA-256 of a file read slice by slice: WebCrypto digests only whole buffers, and a game pack
// may be 250 MB, so the digest is fed incrementally and only one slice is held at a time.
import { sha256 } from '@noble/hashes/sha2.js';
import { bytesToHex } from '@noble/hashes/utils.js';
import { splitParts } from './parts';

export const HASH_SLICE_BYTES = 4 * 1024 * 1024;

export async function sha256Hex(file: Blob, sliceBytes: number = HASH_SLICE_BYTES): Promise<string> {
  const digest = sha256.create();
  for (const { start, end } of splitParts(file.size, sliceBytes)) {
    digest.update(new Uint8Array(await file.slice(start, end).arrayBuffer()));
  }
  return bytesToHex(digest.digest());
}
