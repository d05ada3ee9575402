// Ownership of everything that has to be released: listeners, timers, observers, polls.
// Whatever subscribes returns a Disposable; whoever made it adds it to a store it owns.

export interface Disposable {
  dispose(): void;
}

/** Wraps a release function; calling `dispose` more than once runs it once. */
export function toDisposable(release: () => void): Disposable {
  let done = false;
  return {
    dispose() {
      if (done) return;
      done = true;
      release();
    },
  };
}

/**
 * A set of disposables released together, newest first (what was made last may depend on
 * what was made before it). Once the store is disposed it refuses new entries by disposing
 * them at once, so a late subscription of an async load cannot outlive its owner.
 */
export class DisposableStore implements Disposable {
  private readonly items: Disposable[] = [];
  private disposed = false;

  get isDisposed(): boolean {
    return this.disposed;
  }

  /** Number of entries still held (for tests that check nothing is left alive). */
  get size(): number {
    return this.items.length;
  }

  add<T extends Disposable>(item: T): T {
    if (this.disposed) item.dispose();
    else this.items.push(item);
    return item;
  }

  /** Releases one entry early and forgets it. */
  delete(item: Disposable): void {
    const at = this.items.indexOf(item);
    if (at >= 0) this.items.splice(at, 1);
    item.dispose();
  }

  dispose(): void {
    if (this.disposed) return;
    this.disposed = true;
    disposeAll(this.items.splice(0).reverse());
  }
}

/** Disposes every entry even when some throw; the first failure is rethrown afterwards. */
export function disposeAll(items: Iterable<Disposable>): void {
  const errors: unknown[] = [];
  for (const item of items) {
    try {
      item.dispose();
    } catch (error) {
      errors.push(error);
    }
  }
  if (errors.length === 1) throw errors[0];
  if (errors.length > 1) throw new AggregateError(errors, 'several disposables failed');
}
