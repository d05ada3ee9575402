// Direct uploads: tickets that name an upload, and the upload that answers for storage.
import type { UploadTarget } from '../api/upload';
import type { UploadTicket } from '../contract';
import { nextId } from './commit';
import { entryOf, setEntry, type AccountState } from './state';

export const UPLOAD_TTL_MS = 10 * 60_000;

// A reserved name that never resolves: nothing is sent there, the simulated `upload` answers instead.
export const uploadUrl = (uploadId: string): string => `https://uploads.mock.invalid/${uploadId}`;

export const uploadTicket = (uploadId: string, now: number): UploadTicket => ({
  uploadId,
  method: 'PUT',
  url: uploadUrl(uploadId),
  headers: {},
  expiresAt: now + UPLOAD_TTL_MS,
});

/** Records a new upload and answers its id. */
export function newUpload(state: AccountState, kind: string, bytes: number): string {
  const id = nextId(state, 'up', (taken) => entryOf(state.uploads, taken) !== undefined);
  setEntry(state.uploads, id, { kind, bytes });
  return id;
}

function sizeOf(data: BodyInit): number {
  if (typeof data === 'string') return new TextEncoder().encode(data).byteLength;
  if (data instanceof Blob) return data.size;
  if (data instanceof ArrayBuffer || ArrayBuffer.isView(data)) return data.byteLength;
  return 0;
}

/** Answers the ETag storage would, after one progress report of the whole size. */
export async function simulatedUpload(
  _ticket: UploadTarget,
  data: BodyInit,
  progress?: (sent: number) => void,
): Promise<string | null> {
  const size = sizeOf(data);
  progress?.(size);
  return `"etag-${size}"`;
}
