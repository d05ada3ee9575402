// Texts tied to keys and redrawn on every language change. Bindings hold their elements weakly,
// so a block that is simply dropped from the page costs nothing; widgets with a `destroy`
// release theirs explicitly.
import { onLanguageChange, t, tn, type TextParams } from '../i18n';
import { formatNumber } from './format';

interface Binding {
  ref: WeakRef<Element>;
  draw: (el: Element) => void;
}

const bindings = new Set<Binding>();
let subscribed = false;

function redraw(): void {
  for (const binding of bindings) {
    const el = binding.ref.deref();
    if (el) binding.draw(el);
    else bindings.delete(binding);
  }
}

function bind<E extends Element>(el: E, draw: (el: Element) => void): E {
  if (!subscribed) {
    subscribed = true;
    onLanguageChange(redraw);
  }
  draw(el);
  bindings.add({ ref: new WeakRef(el), draw });
  return el;
}

/** Sets the element's text to the key's text, now and after every language change. */
export function liveText<E extends Element>(el: E, key: string, params?: TextParams): E {
  return bind(el, (target) => {
    target.textContent = t(key, params);
  });
}

/** Sets the element's text to the form of the plural family `base` for `n`, the count written in the
 * current language's digits grouping, now and after every language change. */
export function liveCount<E extends Element>(el: E, base: string, n: number): E {
  return bind(el, (target) => {
    target.textContent = tn(base, n, { n: formatNumber(n) });
  });
}

/** Sets an attribute (an `aria-label`, a `title`) to the key's text, now and after every language change. */
export function liveAttr<E extends Element>(el: E, name: string, key: string, params?: TextParams): E {
  return bind(el, (target) => target.setAttribute(name, t(key, params)));
}

/**
 * A line whose text changes with what is going on (a status): returns a setter taking the text as
 * a function of the current language, so the line is redrawn in the new one after a change.
 */
export function liveLine(el: Element): (compose: () => string) => void {
  let compose = () => '';
  bind(el, (target) => {
    target.textContent = compose();
  });
  return (next) => {
    compose = next;
    el.textContent = next();
  };
}

/** Stops relabelling `root` and everything inside it. */
export function releaseLabels(root: Node): void {
  for (const binding of bindings) {
    const el = binding.ref.deref();
    if (!el || root.contains(el)) bindings.delete(binding);
  }
}

