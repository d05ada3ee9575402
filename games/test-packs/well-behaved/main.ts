import { startProbe } from '../shared/probe';

startProbe({ boot: 'now', answer: 'auto' });
