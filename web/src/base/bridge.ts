/** Name of the page global through which the desktop shell offers its script bridge. */
export const BRIDGE_GLOBAL = '__FYX__';
