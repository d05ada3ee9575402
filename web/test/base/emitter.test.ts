import { describe, expect, it, vi } from 'vitest';
import { Emitter } from '../../src/base/emitter';
import type { Disposable } from '../../src/base/lifecycle';

describe('Emitter', () => {
  it('tells listeners in subscription order until they unsubscribe', () => {
    const emitter = new Emitter<number>();
    const heard: string[] = [];
    const first = emitter.event((n) => heard.push(`a${n}`));
    emitter.event((n) => heard.push(`b${n}`));
    emitter.fire(1);
    first.dispose();
    emitter.fire(2);
    expect(heard).toEqual(['a1', 'b1', 'b2']);
    expect(emitter.listenerCount).toBe(1);
  });

  it('removes one subscription of a function subscribed twice', () => {
    const emitter = new Emitter<void>();
    const listener = vi.fn();
    const once = emitter.event(listener);
    emitter.event(listener);
    once.dispose();
    emitter.fire();
    expect(listener).toHaveBeenCalledOnce();
  });

  it('keeps one round stable when listeners come and go while it is fired', () => {
    const emitter = new Emitter<string>();
    const heard: string[] = [];
    const late = vi.fn();
    let second: Disposable | undefined;
    emitter.event(() => {
      heard.push('first');
      second?.dispose();
      emitter.event(late);
    });
    second = emitter.event(() => heard.push('second'));
    emitter.fire('x');
    expect(heard).toEqual(['first', 'second']);
    expect(late).not.toHaveBeenCalled();
    emitter.fire('y');
    expect(heard).toEqual(['first', 'second', 'first']);
    expect(late).toHaveBeenCalledWith('y');
  });

  it('goes on past a throwing listener and reports its error', () => {
    const errors: unknown[] = [];
    const emitter = new Emitter<number>((error) => errors.push(error));
    const after = vi.fn();
    const failure = new Error('listener broke');
    emitter.event(() => {
      throw failure;
    });
    emitter.event(after);
    emitter.fire(3);
    expect(after).toHaveBeenCalledWith(3);
    expect(errors).toEqual([failure]);
  });

  it('rethrows a listener error outside the round by default', async () => {
    const emitter = new Emitter<void>();
    const failure = new Error('late');
    emitter.event(() => {
      throw failure;
    });
    const caught = new Promise((resolve) => process.once('uncaughtException', resolve));
    expect(() => emitter.fire()).not.toThrow();
    expect(await caught).toBe(failure);
  });

  it('tells nobody once disposed, and accepts no new listener', () => {
    const emitter = new Emitter<void>();
    const before = vi.fn();
    emitter.event(before);
    emitter.dispose();
    const after = vi.fn();
    emitter.event(after).dispose();
    emitter.fire();
    expect(before).not.toHaveBeenCalled();
    expect(after).not.toHaveBeenCalled();
    expect(emitter.listenerCount).toBe(0);
  });
});
