import { startProbe } from '../shared/probe';

// Boots only when the test says so, after the page's boot timer has run out.
startProbe({ boot: 'manual' });
