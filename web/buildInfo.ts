// Writes build-info.json beside the built page: which build this is, for the
// people and tools that look at a deployed copy (the UI itself never reads it).
import { randomBytes } from 'node:crypto';
import type { Plugin } from 'vite';

export const MIN_SHELL_API = 2;

export function buildInfo(version: string): Plugin {
  return {
    name: 'pennory-build-info',
    apply: 'build',
    generateBundle() {
      const builtAt = Date.now();
      const info = {
        id: `${builtAt}-${randomBytes(4).toString('hex')}`,
        built_at: builtAt,
        version,
        min_shell_api: MIN_SHELL_API,
      };
      this.emitFile({
        type: 'asset',
        fileName: 'build-info.json',
        source: `${JSON.stringify(info, null, 2)}\n`,
      });
    },
  };
}
