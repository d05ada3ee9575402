import type { FyxGlobal, FyxSession } from '../../sdk/src/types';

declare const FYX: FyxGlobal;

// A game written against the SDK; the test reaches the session through `window.game`. What the
// game's handlers see is also logged as errors, so the page can tell once the frame is gone.
let session: FyxSession | null = null;
const report = (what: string) => session?.log('error', what);
FYX.init({
  gameId: 'sdk-game',
  handlers: {
    pause: (reason) => report(`pause:${reason}`),
    resume: () => report('resume'),
    suspend: () => report('suspend'),
    dispose: () => report('dispose'),
  },
}).then((started: FyxSession) => {
  session = started;
  Object.assign(window, { game: started });
});
