// What pure modules may use from their host besides the language itself: timers, microtasks, URL
// query parsing and performance marks, which browsers and Node both provide. No DOM.
declare function setTimeout(handler: () => void, ms?: number): unknown;
declare function clearTimeout(handle: unknown): void;
declare function setInterval(handler: () => void, ms?: number): unknown;
declare function clearInterval(handle: unknown): void;
declare function queueMicrotask(callback: () => void): void;

declare class URLSearchParams {
  constructor(init?: string);
  get(name: string): string | null;
}

declare const performance: { mark(name: string): unknown };
