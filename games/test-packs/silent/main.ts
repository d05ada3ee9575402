import { startProbe } from '../shared/probe';

// Never answers pause, suspend or dispose.
startProbe({ boot: 'now', answer: 'never' });
