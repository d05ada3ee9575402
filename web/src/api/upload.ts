import { ApiError } from './errors';
import type { Fetch } from './transport';

/** Where a file goes: an upload ticket, or one part of a clip's multipart upload. */
export interface UploadTarget {
  method: 'PUT' | 'POST';
  url: string;
  headers?: Readonly<Record<string, string>>;
}

/**
 * Sends a file straight to the storage URL of an upload ticket (no API origin,
 * no token) and returns the ETag the storage answered, which a multipart
 * completion needs, or null.
 */
export async function upload(fetcher: Fetch, ticket: UploadTarget, data: BodyInit): Promise<string | null> {
  let response: Response;
  try {
    response = await fetcher(ticket.url, { method: ticket.method, headers: { ...ticket.headers }, body: data });
  } catch (err) {
    throw new ApiError('NETWORK', (err instanceof Error && err.message) || 'upload failed', 0);
  }
  if (!response.ok) throw new ApiError('UPSTREAM', `upload failed (${response.status})`, response.status);
  return response.headers.get('etag');
}
