// Page scripts about WebGL for the end-to-end checks. Init scripts are plain text: a test's own
// compiled functions may call helpers the page does not have.

/** A browser without WebGL: both contexts are refused. */
export const refuseWebGL = `(() => {
  const original = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    return /webgl/.test(type) ? null : original.call(this, type, ...rest);
  };
})()`;
