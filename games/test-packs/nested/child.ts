import { startProbe } from '../shared/probe';

// Aims its boot at the top page, past the game's own frame.
startProbe({ boot: 'now', target: () => window.top! });
