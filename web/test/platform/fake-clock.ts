import { afterEach, beforeEach, vi } from 'vitest';

/** Per test: a fake clock and a silenced console.warn, whose calls `warnings` reads. */
export function useFakeClock(): void {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.spyOn(console, 'warn').mockImplementation(() => {});
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
    vi.unstubAllGlobals();
  });
}

export function warnings(): unknown[][] {
  return vi.mocked(console.warn).mock.calls;
}
