import type { RecordName, RecordOf, records, z } from '../contract';

/** What a caller may send for a request record (defaults still optional). */
export type Req<N extends RecordName> = z.input<(typeof records)[N]>;
/** A record as the service answers it. */
export type Res<N extends RecordName> = RecordOf<N>;
