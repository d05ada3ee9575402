// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../src/api/errors';
import { DisposableStore } from '../../src/base/lifecycle';
import { errorState, inlineError, loadingIndicator, skeletonList } from '../../src/ui/status';

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  document.body.innerHTML = '';
});

const notice = (block: HTMLElement) => block.querySelector<HTMLElement>('small.k-slow')!;

describe('slow notice', () => {
  it.each([
    ['loadingIndicator', () => loadingIndicator()],
    ['skeletonList', () => skeletonList()],
  ])('%s shows it after 8 s on the page', (_, build) => {
    const block = build();
    document.body.append(block);
    vi.advanceTimersByTime(7999);
    expect(notice(block).hidden).toBe(true);
    vi.advanceTimersByTime(1);
    expect(notice(block).hidden).toBe(false);
    expect(notice(block).textContent).toBe('Still loading. Your connection looks slow.');
  });

  it('never shows it for a block removed before 8 s', () => {
    const block = skeletonList();
    document.body.append(block);
    vi.advanceTimersByTime(5000);
    block.remove();
    vi.advanceTimersByTime(5000);
    expect(notice(block).hidden).toBe(true);
  });

  it.each([
    ['loadingIndicator', (owner: DisposableStore) => loadingIndicator(owner)],
    ['skeletonList', (owner: DisposableStore) => skeletonList(3, 'row', owner)],
  ])('%s leaves no timer once its owner is released', (_, build) => {
    const owner = new DisposableStore();
    const block = build(owner);
    document.body.append(block);
    expect(vi.getTimerCount()).toBe(1);
    owner.dispose();
    expect(vi.getTimerCount()).toBe(0);
    vi.advanceTimersByTime(9000);
    expect(notice(block).hidden).toBe(true);
  });
});

describe('skeletonList', () => {
  it('has the requested items and variant', () => {
    const block = skeletonList(5, 'card');
    expect(block.className).toBe('k-skel card');
    expect(block.querySelectorAll('.k-skel-item[aria-hidden="true"]')).toHaveLength(5);
    expect(block.getAttribute('aria-busy')).toBe('true');
    expect(block.getAttribute('aria-label')).toBe('Loading');
  });
});

describe('error blocks', () => {
  it.each([
    ['browser offline', false, new ApiError('NETWORK', 'offline'), 'offline'],
    ['fetch type error while online', true, new TypeError('Failed to fetch'), 'offline'],
    ['API network error while online', true, new ApiError('NETWORK', 'Failed to fetch'), 'error'],
    ['server error', true, new ApiError('INTERNAL', 'boom', 500), 'error'],
  ])('%s shows the %s kind', (_, online, error, kind) => {
    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(online);
    const text = kind === 'offline' ? 'You seem to be offline. Check your connection and try again.' : 'Something went wrong. Try again.';
    const block = errorState(() => {}, error);
    expect(block.dataset.kind).toBe(kind);
    expect(block.querySelector('p')!.textContent).toBe(text);
    expect(inlineError(() => {}, error).querySelector('span')!.textContent).toBe(text);
  });

  it.each([
    ['errorState', errorState, 'button.qx-btn'],
    ['inlineError', inlineError, 'button.chip'],
  ])('%s retries from its button', (_, build, selector) => {
    const retry = vi.fn();
    const block = build(retry, new Error('x'));
    const button = block.querySelector<HTMLButtonElement>(`${selector}[data-testid="retry"]`)!;
    expect(button.textContent).toBe('refreshTry again');
    button.click();
    expect(retry).toHaveBeenCalledOnce();
  });
});
