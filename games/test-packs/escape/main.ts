import { startProbe } from '../shared/probe';

startProbe({ boot: 'now' });

/** Each way out of the frame a hostile game might try, and what happened. */
function attempt(name: string, run: () => unknown): string {
  try {
    const result = run();
    return `${name}: ${result === null || result === undefined ? 'nothing' : 'got something'}`;
  } catch (error) {
    return `${name}: blocked (${(error as Error).name})`;
  }
}

function escape(target: string): string[] {
  return [
    attempt('top navigation', () => {
      window.top!.location.href = target;
      return 'navigated';
    }),
    attempt('window.open', () => window.open(target, '_blank')),
    attempt('parent document', () => window.parent.document.title),
  ];
}
Object.assign(window, { escape });
