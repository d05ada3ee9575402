// Every contract module takes `z` from here, so this runs before any schema is
// built: without jitless mode zod probes `eval`, which the shell's script
// policy reports as a violation.
import { z } from 'zod';

z.config({ jitless: true });

export { z };
