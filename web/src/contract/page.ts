import { z } from './config';
import { queryInt } from './scalars';

/** A paged list: `next` is the cursor of the following page, null on the last one. */
export const page = <T extends z.ZodType>(item: T) => z.object({ items: z.array(item), next: z.string().nullable() });
export type Page<T> = { items: T[]; next: string | null };

export const pageQuery = z.object({
  cursor: z.string().max(200).optional(),
  limit: queryInt(1, 100).default(25),
});
export type PageQuery = z.infer<typeof pageQuery>;
