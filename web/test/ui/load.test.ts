// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { loadInto } from '../../src/ui/load';
import { deferred } from '../support/doubles';

const row = (text: string) => Object.assign(document.createElement('p'), { textContent: text });

let container: HTMLDivElement;
beforeEach(() => {
  container = document.createElement('div');
  document.body.append(container);
  vi.spyOn(console, 'error').mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
  document.body.innerHTML = '';
});

describe('loadInto', () => {
  it('shows the skeleton while loading, then the rendered nodes', async () => {
    const data = deferred<string[]>();
    const done = loadInto(container, () => true, () => data.promise, (items) => items.map(row));
    expect(container.querySelector('[data-testid="skeleton"]')).not.toBeNull();
    expect(container.getAttribute('aria-busy')).toBe('true');
    data.resolve(['a', 'b']);
    await done;
    expect([...container.children].map((child) => child.textContent)).toEqual(['a', 'b']);
    expect(container.hasAttribute('aria-busy')).toBe(false);
  });

  it.each([
    ['a load', () => Promise.reject(new Error('boom')), () => row('never')],
    ['a render', () => Promise.resolve('x'), (): Node => {
      throw new Error('boom');
    }],
  ])('turns a failure of %s into the error block', async (_, load, render) => {
    await loadInto(container, () => true, load, render);
    expect(container.querySelector('[data-testid="error"]')).not.toBeNull();
    expect(container.querySelector('[data-testid="skeleton"]')).toBeNull();
    expect(console.error).toHaveBeenCalledWith('[screen] load failed', expect.any(Error));
    expect(container.hasAttribute('aria-busy')).toBe(false);
  });

  it.each([
    ['success', (d: ReturnType<typeof deferred<string>>) => d.resolve('late')],
    ['failure', (d: ReturnType<typeof deferred<string>>) => d.reject(new Error('late'))],
  ])('leaves the placeholder alone after a late %s', async (_, settle) => {
    let current = true;
    const data = deferred<string>();
    const placeholder = row('waiting');
    const render = vi.fn((text: string) => row(text));
    const done = loadInto(container, () => current, () => data.promise, render, { placeholder });
    current = false;
    settle(data);
    await done;
    expect(render).not.toHaveBeenCalled();
    expect([...container.childNodes]).toEqual([placeholder]);
  });

  it('retries with the same arguments from the error block', async () => {
    const load = vi.fn<() => Promise<string>>().mockRejectedValueOnce(new Error('first')).mockResolvedValueOnce('second');
    await loadInto(container, () => true, load, row);
    container.querySelector<HTMLButtonElement>('[data-testid="retry"]')!.click();
    await vi.waitFor(() => expect(container.textContent).toBe('second'));
    expect(load).toHaveBeenCalledTimes(2);
  });
});
