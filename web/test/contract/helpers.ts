import type { z } from '../../src/contract';

/** The issues of a parse as {path, message}, empty when it passed. */
export const issuesOf = (schema: z.ZodType, value: unknown) =>
  (schema.safeParse(value).error?.issues ?? []).map(({ path, message }) => ({ path: path.join('.'), message }));

export const accepts = (schema: z.ZodType, value: unknown) => schema.safeParse(value).success;
