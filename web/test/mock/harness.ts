import { createSimulatedApi, type SimulatedOptions } from '../../src/mock';

/** A noon in October, far from any date line. */
export const NOW = Date.UTC(2025, 9, 9, 12);

/** A store over a plain map; `refuse` makes writes of matching keys throw, as a full store does. */
export function memoryMem(initial: Record<string, string> = {}, refuse: (key: string) => boolean = () => false) {
  const data = new Map(Object.entries(initial));
  return {
    data,
    get: (key: string) => data.get(key),
    set(key: string, text: string) {
      if (refuse(key)) throw new DOMException('quota exceeded', 'QuotaExceededError');
      data.set(key, text);
    },
  };
}

/** A simulated backend over an in-memory store and a fixed clock. */
export function simulated(options: SimulatedOptions = {}, mem = memoryMem()) {
  return { mem, api: createSimulatedApi({ mem, now: () => NOW, packsOrigin: null, ...options }) };
}
