import { describe, expect, it, vi } from 'vitest';
import { DisposableStore, disposeAll, toDisposable } from '../../src/base/lifecycle';

const recorder = (log: string[]) => (name: string) => toDisposable(() => void log.push(name));

describe('toDisposable', () => {
  it('runs its release once however often it is disposed', () => {
    const release = vi.fn();
    const item = toDisposable(release);
    item.dispose();
    item.dispose();
    expect(release).toHaveBeenCalledOnce();
  });
});

describe('DisposableStore', () => {
  it('releases newest first, once', () => {
    const log: string[] = [];
    const made = recorder(log);
    const store = new DisposableStore();
    store.add(made('listener'));
    store.add(made('timer'));
    store.add(made('observer'));
    store.dispose();
    store.dispose();
    expect(log).toEqual(['observer', 'timer', 'listener']);
    expect(store.size).toBe(0);
  });

  it('disposes at once what is added after it was disposed, and does not keep it', () => {
    const log: string[] = [];
    const store = new DisposableStore();
    store.dispose();
    const late = store.add(recorder(log)('late'));
    expect(log).toEqual(['late']);
    expect(store.size).toBe(0);
    expect(store.isDisposed).toBe(true);
    expect(late).toBeDefined();
  });

  it('releases one entry early and forgets it', () => {
    const log: string[] = [];
    const made = recorder(log);
    const store = new DisposableStore();
    const first = store.add(made('first'));
    store.add(made('second'));
    store.delete(first);
    expect(log).toEqual(['first']);
    store.dispose();
    expect(log).toEqual(['first', 'second']);
  });

  it('releases every entry even when some throw, then reports the failures', () => {
    const log: string[] = [];
    const store = new DisposableStore();
    store.add(recorder(log)('first'));
    store.add(toDisposable(() => {
      throw new Error('one');
    }));
    store.add(recorder(log)('last'));
    expect(() => store.dispose()).toThrow('one');
    expect(log).toEqual(['last', 'first']);
  });
});

describe('disposeAll', () => {
  it('collects several failures into one error', () => {
    const failing = (message: string) => toDisposable(() => {
      throw new Error(message);
    });
    expect(() => disposeAll([failing('a'), failing('b')])).toThrow(AggregateError);
  });
});
