// The one check every picture URL from a server, a game or platform code passes before use:
// an absolute http(s) URL or a path on the client's own origin, as the contract defines it.
import { imageUrl } from '../contract';

export function safeImageUrl(value: unknown): string | null {
  return imageUrl.safeParse(value).success ? (value as string) : null;
}
