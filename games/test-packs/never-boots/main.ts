import { startProbe } from '../shared/probe';

// Loads, but never announces itself: the page must give up on it.
startProbe({ boot: 'never' });
