import { startProbe } from '../shared/probe';

const probe = startProbe({ boot: 'now' });

/** Sends far more storage writes, logs and vibrations than any game should. */
function flood(): void {
  for (let i = 0; i < 600; i += 1) probe.notify('storage.set', { key: `k${i}`, value: 'x'.repeat(60_000) });
  for (let i = 0; i < 100; i += 1) probe.notify('log', { level: 'error', msg: `flood ${i} ${'y'.repeat(2000)}` });
  for (let i = 0; i < 100; i += 1) probe.notify('haptics.impact', { style: 'heavy' });
}
Object.assign(window, { flood });
