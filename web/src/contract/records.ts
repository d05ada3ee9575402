// Every record schema under its contract name, so a route can name its records
// and a server can look them up.
import { z } from './config';
import * as admin from './admin';
import * as cards from './cards';
import * as content from './content';
import * as economy from './economy';
import { errorEnvelope } from './errors';
import * as home from './home';
import * as identity from './identity';
import * as manifest from './manifest';
import * as messaging from './messaging';
import { pageQuery } from './page';
import * as play from './play';

type SchemasOf<M> = { [K in keyof M as M[K] extends z.ZodType ? K : never]: M[K] };

const schemasOf = <M extends object>(module: M): SchemasOf<M> =>
  Object.fromEntries(Object.entries(module).filter(([, value]) => value instanceof z.ZodType)) as SchemasOf<M>;

export const records = {
  ...schemasOf(cards),
  ...schemasOf(identity),
  ...schemasOf(home),
  ...schemasOf(economy),
  ...schemasOf(play),
  ...schemasOf(manifest),
  ...schemasOf(content),
  ...schemasOf(messaging),
  ...schemasOf(admin),
  pageQuery,
  errorEnvelope,
};

export type RecordName = keyof typeof records;
export type RecordOf<N extends RecordName> = z.infer<(typeof records)[N]>;
