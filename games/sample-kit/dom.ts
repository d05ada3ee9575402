// A tiny element builder. Styles go through element.style: packs are served without inline styles.

type Child = Node | string;

export function h<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  attrs: Record<string, string> = {},
  style: Partial<CSSStyleDeclaration> = {},
  ...children: Child[]
): HTMLElementTagNameMap[K] {
  const el = document.createElement(tag);
  for (const [name, value] of Object.entries(attrs)) el.setAttribute(name, value);
  Object.assign(el.style, style);
  el.append(...children);
  return el;
}

/** An icon from one SVG path in a 24-unit box; `slash` adds a hidden strike-through to show "off". */
export function icon(path: string, slash = false): SVGSVGElement {
  const ns = 'http://www.w3.org/2000/svg';
  const svg = document.createElementNS(ns, 'svg');
  svg.setAttribute('viewBox', '0 0 24 24');
  svg.setAttribute('width', '22');
  svg.setAttribute('height', '22');
  svg.setAttribute('aria-hidden', 'true');
  const shape = document.createElementNS(ns, 'path');
  shape.setAttribute('d', path);
  shape.setAttribute('fill', 'currentColor');
  svg.append(shape);
  if (slash) {
    const strike = document.createElementNS(ns, 'path');
    strike.setAttribute('d', 'M3 3l18 18');
    strike.setAttribute('stroke', 'currentColor');
    strike.setAttribute('stroke-width', '2.5');
    strike.setAttribute('stroke-linecap', 'round');
    strike.setAttribute('class', 'slash');
    svg.append(strike);
  }
  return svg;
}
