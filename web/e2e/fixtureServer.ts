// Serves a fixture page of e2e/fixtures/ with Vite's dev server on a free
// loopback port, for pieces that no product screen shows yet.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createServer } from 'vite';

const webRoot = resolve(import.meta.dirname, '..');

export interface FixtureServer {
  /** The page's address, e.g. http://127.0.0.1:5173/e2e/fixtures/pieces.html */
  url: string;
  close(): Promise<void>;
}

/** `page` is the file name in e2e/fixtures/, e.g. "pieces.html". */
export async function startFixtureServer(page: string): Promise<FixtureServer> {
  const cacheDir = mkdtempSync(join(tmpdir(), 'pennory-vite-'));
  const entry = `e2e/fixtures/${page}`;
  const server = await createServer({
    root: webRoot,
    configFile: join(webRoot, 'vite.config.ts'),
    cacheDir,
    logLevel: 'error',
    server: { host: '127.0.0.1', port: 0, strictPort: false, hmr: false },
    optimizeDeps: { entries: [entry] },
  });
  await server.listen();
  const address = server.httpServer?.address();
  if (!address || typeof address === 'string') {
    await server.close();
    throw new Error('no dev server address');
  }
  return {
    url: `http://127.0.0.1:${address.port}/${entry}`,
    async close() {
      await server.close();
      rmSync(cacheDir, { recursive: true, force: true });
    },
  };
}
