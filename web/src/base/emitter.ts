import { toDisposable, type Disposable } from './lifecycle';

export type Listener<T> = (value: T) => void;

/**
 * A typed event source. Listeners run in subscription order; one that throws does not stop
 * the others (its error is reported to `onListenerError`, by default rethrown asynchronously
 * so it still reaches the page's error handler).
 */
export class Emitter<T> implements Disposable {
  // Each subscription is its own entry, so one function subscribed twice is removed once per dispose.
  private entries: { listener: Listener<T> }[] = [];
  private disposed = false;

  constructor(private readonly onListenerError: (error: unknown) => void = rethrowLater) {}

  /** Subscribes; the returned disposable unsubscribes. */
  readonly event = (listener: Listener<T>): Disposable => {
    if (this.disposed) return toDisposable(() => {});
    const entry = { listener };
    this.entries = [...this.entries, entry];
    return toDisposable(() => {
      this.entries = this.entries.filter((other) => other !== entry);
    });
  };

  get listenerCount(): number {
    return this.entries.length;
  }

  fire(value: T): void {
    // A snapshot: listeners added or removed while firing take effect from the next event.
    for (const { listener } of this.entries) {
      try {
        listener(value);
      } catch (error) {
        this.onListenerError(error);
      }
    }
  }

  dispose(): void {
    this.disposed = true;
    this.entries = [];
  }
}

function rethrowLater(error: unknown): void {
  queueMicrotask(() => {
    throw error;
  });
}
