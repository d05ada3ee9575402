import { ApiError } from './errors';

export type QueryValue = string | number | boolean | null | undefined;

/**
 * A query string from parameters in their given order: absent, null, empty and
 * false values are left out, so an unset flag or cursor sends nothing.
 */
export function toQuery(params: Readonly<Record<string, QueryValue>> = {}): string {
  const search = new URLSearchParams();
  for (const [name, value] of Object.entries(params)) {
    if (value === undefined || value === null || value === '' || value === false) continue;
    search.append(name, String(value));
  }
  const text = search.toString();
  return text ? `?${text}` : '';
}

/**
 * A path with each interpolated value percent-encoded as one segment. An empty
 * segment, "." or ".." would make the request reach another route, so it is
 * refused before anything is sent.
 */
export function path(strings: TemplateStringsArray, ...segments: Array<string | number>): string {
  return strings.reduce((built, literal, index) => {
    if (index === 0) return literal;
    const segment = String(segments[index - 1]);
    if (segment === '' || segment === '.' || segment === '..') {
      throw new ApiError('VALIDATION', `invalid path segment "${segment}"`, 0);
    }
    return built + encodeURIComponent(segment) + literal;
  }, '');
}
