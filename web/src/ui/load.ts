import type { DisposableStore } from '../base/lifecycle';
import { errorState, skeletonList } from './status';

export interface LoadIntoOptions {
  /** Shown while loading instead of the skeleton. */
  placeholder?: Node;
  /** Holds the placeholder's timer; the screen's store, so leaving early releases it. */
  owner?: DisposableStore;
}

/**
 * Fills `container` from the network: placeholder, then the rendered data, or the error block
 * with a retry. A load that finishes after the user moved on (`isCurrent` false) touches nothing.
 */
export async function loadInto<T>(
  container: HTMLElement,
  isCurrent: () => boolean,
  load: () => Promise<T>,
  render: (data: T) => Node | Node[],
  options: LoadIntoOptions = {},
): Promise<void> {
  container.replaceChildren(options.placeholder ?? skeletonList(3, 'row', options.owner));
  container.setAttribute('aria-busy', 'true');
  try {
    const data = await load();
    if (!isCurrent()) return;
    const content = render(data);
    container.replaceChildren(...(Array.isArray(content) ? content : [content]));
  } catch (error) {
    console.error('[screen] load failed', error);
    if (isCurrent()) {
      container.replaceChildren(errorState(() => void loadInto(container, isCurrent, load, render, options), error));
    }
  } finally {
    container.removeAttribute('aria-busy');
  }
}
