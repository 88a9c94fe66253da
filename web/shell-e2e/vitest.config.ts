// The shell's own engine: the real shell, driven by WebKitWebDriver under
// Xvfb, against the real notes server on loopback.
import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';

export default defineConfig({
  root: fileURLToPath(new URL('..', import.meta.url)),
  test: {
    environment: 'node',
    include: ['shell-e2e/**/*.flow.ts'],
    setupFiles: ['shell-e2e/setup.ts'],
    pool: 'forks',
    // One shell at a time: the build's server origin is fixed, and a shell
    // with its web processes fills a 2-core machine.
    maxWorkers: 1,
    fileParallelism: false,
    testTimeout: 90_000,
    hookTimeout: 90_000,
    teardownTimeout: 30_000,
  },
});
