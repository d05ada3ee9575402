// Page scripts about WebGL, shared by the end-to-end checks and the benchmarks. Init scripts are
// plain text: a caller's own compiled functions may call helpers the page does not have.

/** A browser without WebGL: both contexts are refused. */
export const refuseWebGL = `(() => {
  const original = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    return /webgl/.test(type) ? null : original.call(this, type, ...rest);
  };
})()`;

/** Counts draw calls and buffer/texture uploads on both WebGL contexts in `window.__gl`. */
export const countWebGL = `(() => {
  const counts = { draws: 0, uploads: 0 };
  window.__gl = counts;
  const wrap = (proto, names, key) => {
    for (const name of names) {
      const original = proto[name];
      if (!original) continue;
      proto[name] = function (...args) {
        counts[key]++;
        return original.apply(this, args);
      };
    }
  };
  for (const proto of [WebGLRenderingContext.prototype, WebGL2RenderingContext.prototype]) {
    wrap(proto, ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced'], 'draws');
    wrap(proto, ['bufferData', 'bufferSubData', 'texImage2D', 'texSubImage2D', 'texImage3D', 'texSubImage3D'], 'uploads');
  }
})()`;
