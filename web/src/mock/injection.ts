// Failure and empty-answer injection, so screens can be checked offline against
// a lost network or an empty account.
import type { SimulatedApi } from './types';

type Operation = (...args: never[]) => unknown;

/** The answer with its lists emptied, keeping the record's shape: a page ends, a list member is empty. */
export function emptied(answer: unknown): unknown {
  if (Array.isArray(answer)) return [];
  if (typeof answer !== 'object' || answer === null) return answer;
  const record: Record<string, unknown> = Object.fromEntries(
    Object.entries(answer).map(([key, value]) => [key, Array.isArray(value) ? [] : value]),
  );
  if ('next' in record) record.next = null;
  return record;
}

/** Replaces the named operations; unknown names are ignored, `reset` never fails. */
export function inject(
  api: SimulatedApi,
  fail: readonly string[] | true | undefined,
  empty: readonly string[] = [],
): SimulatedApi {
  const operations = api as unknown as Record<string, Operation>;
  const original = { ...operations };
  const known = (name: string): boolean =>
    typeof original[name] === 'function' && name !== 'reset' && name !== '_state';
  const failing = fail === true ? Object.keys(original) : (fail ?? []);
  for (const name of failing.filter(known)) {
    operations[name] = async () => {
      throw new TypeError('Failed to fetch');
    };
  }
  // A name in both lists answers empty.
  for (const name of empty.filter(known)) {
    const operation = original[name]!;
    operations[name] = async (...args: never[]) => emptied(await operation(...args));
  }
  return api;
}
