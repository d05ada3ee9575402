/** Name of the page global through which the desktop shell offers its script bridge. */
export const BRIDGE_GLOBAL = '__FYX__';

/** The desktop shell's scheme for the game packs it bundles; a pack's origin is "<scheme>://<pack>". */
export const DESKTOP_PACK_SCHEME = 'fyxgame';
