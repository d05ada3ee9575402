// The element builder every screen uses, and ligature icons.

export type Listener = (event: Event) => void;
/** Style properties by their CSS names ("font-size", "--x"); written one by one, never as an attribute. */
export type StyleProps = Record<string, string | number | null | undefined>;
export type AttrValue = string | number | boolean | null | undefined | Listener | StyleProps;
export type Attrs = Record<string, AttrValue>;
export type Child = Node | string | number | null | undefined | false;

export function elem<K extends keyof HTMLElementTagNameMap>(
  tag: K,
  attrs?: Attrs | null,
  ...children: Child[]
): HTMLElementTagNameMap[K] {
  const el = document.createElement(tag);
  for (const [name, value] of Object.entries(attrs ?? {})) {
    if (value === null || value === undefined || value === false) continue;
    if (typeof value === 'function') {
      el.addEventListener(name.replace(/^on/, '').toLowerCase(), value);
    } else if (name === 'class') {
      el.className = String(value);
    } else if (name === 'style') {
      // The shell's style policy blocks inline style attributes; properties set from script pass.
      if (typeof value === 'object') setStyle(el, value);
    } else if (typeof value !== 'object') {
      el.setAttribute(name, value === true ? '' : String(value));
    }
  }
  for (const child of children) {
    if (child === null || child === undefined || child === false) continue;
    el.append(typeof child === 'number' ? String(child) : child);
  }
  return el;
}

export function setStyle(el: HTMLElement, props: StyleProps): void {
  for (const [name, value] of Object.entries(props)) {
    if (value === null || value === undefined) el.style.removeProperty(name);
    else el.style.setProperty(name, String(value));
  }
}

/** A glyph of the icon font, drawn by its ligature name; decorative, so hidden from readers. */
export function icon(name: string): HTMLSpanElement {
  return elem('span', { class: 'ico', 'aria-hidden': 'true' }, name);
}
