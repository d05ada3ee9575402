import { defineConfig } from 'vitest/config';

// End-to-end tests: a built test page in Debian's Chromium, driven by playwright-core.
export default defineConfig({
  test: {
    include: ['e2e/**/*.e2e.ts'],
    globalSetup: ['e2e/setup.ts'],
    environment: 'node',
    testTimeout: 60_000,
    hookTimeout: 180_000,
    // Two files at a time: much of a browser test is waiting, and the builds are shared (builds.ts).
    fileParallelism: true,
    maxWorkers: 2,
    // A browser on a loaded machine can miss a bound once; a test that fails twice still fails.
    retry: 1,
    reporters: ['default', './e2e/retried.ts'],
  },
});
