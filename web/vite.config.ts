import { defineConfig } from 'vitest/config';
import react from '@vitejs/plugin-react';
import { readBuildSettings } from './buildSettings.ts';
import { buildInfo } from './buildInfo.ts';

const settings = readBuildSettings();

// Build settings reach the UI as compile-time constants (see core/buildConfig.ts).
const define = Object.fromEntries(
  Object.entries(settings).map(([k, v]) => [`__BUILD_${k}__`, JSON.stringify(v)]),
);

export default defineConfig({
  // Relative addresses only: the same build is served from the shell's local
  // origin, from the development server at "/" and from any sub-path.
  base: './',
  plugins: [react(), buildInfo(settings.APP_VERSION ?? '0.0.0')],
  define,
  build: {
    outDir: 'dist',
    emptyOutDir: true,
    assetsInlineLimit: 0,
  },
  test: {
    environment: 'jsdom',
    include: ['**/*.test.ts', '**/*.test.tsx'],
    exclude: ['node_modules', 'dist', 'dist-*', 'e2e'],
    // The default five seconds are too short for a first render, a lazy chunk
    // or an editor start on a loaded machine (a CI runner running many files
    // at once, or two cores); only a real fault runs into these limits.
    testTimeout: 30_000,
    hookTimeout: 30_000,
    // Inlined so that vi.resetModules re-evaluates the mobile-bridge library,
    // which fixes its platform when first loaded (the host tests rely on it).
    server: { deps: { inline: [/@capacitor\//] } },
  },
});
