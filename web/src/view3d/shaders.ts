// The honeycomb's two shaders. Each instance is three stacked layers of one hexagon (shadow, rim,
// face; the vertex z says which), bent onto the sphere around the screen centre.

// What the vertex stage hands the fragment stage; both declare it alike.
const varyings = /* glsl */ `varying vec2 vUv;
varying float vPart;
varying float vFocus;
varying float vFade;
varying float vShade;
varying float vTile;
varying float vMystery;
varying float vProgress;`;

export const vertexShader = /* glsl */ `
uniform vec2 uPan;
uniform float uR;
attribute vec2 aCenter;
attribute float aTile;
attribute vec4 aInfo;
${varyings}

const float PI = 3.14159265;

void main() {
  float part = position.z;
  vec2 c = aCenter - uPan;
  float d = length(c);
  vec2 dir = d > 1e-4 ? c / d : vec2(1.0, 0.0);
  vec2 perp = vec2(-dir.y, dir.x);
  float theta = d / uR;

  float focus = 1.0 - smoothstep(0.3, 1.2, d);
  float far = clamp((d - 1.5) / 6.0, 0.0, 1.0);
  float rv = aInfo.y;
  float pop = rv < 1.0 ? 0.3 * sin(PI * rv) : 0.0;

  float sc = aInfo.z * (1.0 + 0.30 * focus + pop) * (1.0 - 0.55 * far);
  vec2 v = position.xy * sc;
  if (part < 0.5) v.y -= 0.09 + 0.05 * focus;

  float vr = dot(v, dir);
  float vt = dot(v, perp);
  float s = sin(theta);
  float co = cos(theta);
  vec3 cen = vec3(dir * uR * s, uR * (co - 1.0));
  vec3 radial = vec3(dir * co, -s);
  vec3 tangent = vec3(perp, 0.0);
  vec3 normal = vec3(dir * s, co);
  float lift = 0.7 * focus + 0.9 * pop + 0.03 * part;
  vec3 p = cen + vr * radial + vt * tangent + lift * normal;
  gl_Position = projectionMatrix * modelViewMatrix * vec4(p, 1.0);

  vUv = vec2(position.x / (0.93 * 1.7320508) + 0.5, position.y / (0.93 * 2.0) + 0.5);
  vPart = part;
  vFocus = focus;
  vFade = (1.0 - 0.65 * far) * (1.0 - smoothstep(7.3, 8.6, d)) * (1.0 - smoothstep(1.1, 1.5, theta));
  vShade = 0.62 + 0.38 * co;
  vTile = aTile;
  vMystery = aInfo.x;
  vProgress = rv;
}
`;

export const fragmentShader = /* glsl */ `
uniform sampler2D uAtlas;
uniform vec2 uGrid;
uniform vec2 uTileUV;
uniform vec3 uRim;
uniform vec3 uRimStrong;
uniform float uTime;
uniform float uPulse;
${varyings}

const float PI = 3.14159265;

// Pale gold at 0 through yellow and amber to orange at 1.
vec3 gold(float t) {
  vec3 a = vec3(1.0, 0.949, 0.659);
  vec3 b = vec3(0.996, 0.843, 0.192);
  vec3 c = vec3(0.992, 0.686, 0.090);
  vec3 d = vec3(0.996, 0.498, 0.086);
  if (t < 0.3) return mix(a, b, t / 0.3);
  if (t < 0.6) return mix(b, c, (t - 0.3) / 0.3);
  return mix(c, d, (t - 0.6) / 0.4);
}

void main() {
  if (vPart < 0.5) {
    vec3 colour = mix(vec3(0.0), vec3(0.698, 0.29, 0.0), vFocus);
    gl_FragColor = vec4(colour, mix(0.38, 0.95, vFocus) * vFade);
    return;
  }
  float y = clamp(vUv.y, 0.0, 1.0);
  if (vPart < 1.5) {
    vec3 rim = mix(uRim, uRimStrong, y);
    rim = mix(rim, gold(1.0 - y), vFocus);
    rim *= 1.0 + vFocus * uPulse * 0.1 * sin(3.0 * uTime);
    gl_FragColor = vec4(rim * vShade, vFade);
    return;
  }
  float tile = floor(vTile + 0.5);
  vec2 cell = vec2(mod(tile, uGrid.x), floor(tile / uGrid.x));
  vec2 l = clamp(vUv, 0.0, 1.0);
  vec2 uv = vec2((cell.x + l.x) * uTileUV.x, 1.0 - (cell.y + 1.0 - l.y) * uTileUV.y);
  vec3 colour = texture2D(uAtlas, uv).rgb;
  if (vMystery < 0.5) colour += 0.32 * smoothstep(0.62, 1.05, 0.94 * l.y - 0.34 * l.x);
  if (vProgress < 1.0) colour = mix(colour, vec3(1.0), 0.55 * sin(PI * vProgress));
  gl_FragColor = vec4(colour * (1.0 - 0.7 * (1.0 - vShade)), vFade);
}
`;
