// The core module: the first script the page runs.
import '../styles/main.css';
import { BRIDGE_GLOBAL } from '../platform/shell-bridge';
import { addIconFont, lateStylesheet, stampVersion } from './page';

stampVersion();
addIconFont();
void lateStylesheet();

// Inside the desktop shell: desktop facts, sign-in step and the deep-link route hand-off.
if (BRIDGE_GLOBAL in globalThis) {
  import('../platform/desktop')
    .then(({ desktopStartup }) => desktopStartup({}))
    .catch((error: unknown) => console.error('[desktop] startup', error));
}
