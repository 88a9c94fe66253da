// Starts the real notes server on a free loopback port with a fresh data
// folder, serving the built UI, and Debian's Chromium through playwright-core.
// Builds nothing: build the UI (WEB_DIST) and the server (NOTES_SERVER) first.
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { delimiter, join, resolve } from 'node:path';
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';
import {
  notesApi,
  startNotesServer,
  type NotesServer,
  type ServerAccess,
  type ServerOptions,
} from './notesServer';

const webRoot = resolve(import.meta.dirname, '..');

export const CHROMIUM_FLAGS = [
  '--headless',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export type { Registration, UserSpec } from './notesServer';
export type HarnessOptions = ServerOptions;

export interface PageOptions {
  lang?: 'zh' | 'en';
  width?: number;
  height?: number;
}

export interface Harness extends ServerAccess {
  /** The UI page address. */
  appUrl: string;
  browser: Browser;
  /** A page in a fresh browser context (own storage and cookies). */
  newPage(options?: PageOptions): Promise<Page>;
  /** Opens the app and signs in through the form; resolves when the frame shows. */
  signIn(page: Page, email: string, password: string): Promise<void>;
  /** Ends the server process but keeps its data; pages see a server that is down. */
  stopServer(): Promise<void>;
  /** Starts the server again on the same address with the same data. */
  startServer(): Promise<void>;
  stop(): Promise<void>;
}

function findOnPath(name: string): string | null {
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    const candidate = join(dir, name);
    if (dir && existsSync(candidate)) return candidate;
  }
  return null;
}

export function chromiumPath(): string {
  const found =
    process.env.CHROMIUM ||
    findOnPath('chromium') ||
    (existsSync('/usr/bin/chromium') ? '/usr/bin/chromium' : null);
  if (!found) throw new Error('Chromium not found: install Debian chromium or set CHROMIUM');
  return found;
}

export function serverPath(): string {
  return resolve(webRoot, process.env.NOTES_SERVER ?? '../build/bin/notes-server');
}

export function webDist(): string {
  return resolve(webRoot, process.env.WEB_DIST ?? 'dist');
}

export async function startHarness(options: HarnessOptions = {}): Promise<Harness> {
  const server = serverPath();
  const dist = webDist();
  if (!existsSync(server))
    throw new Error(`notes-server not found at ${server} (set NOTES_SERVER)`);
  if (!existsSync(join(dist, 'index.html')))
    throw new Error(`no built UI in ${dist} (set WEB_DIST)`);

  const root = mkdtempSync(join(tmpdir(), 'pennory-e2e-'));
  let notes: NotesServer;
  try {
    notes = await startNotesServer({
      ...options,
      binary: server,
      root,
      listen: '127.0.0.1:0',
      web: dist,
    });
  } catch (error) {
    rmSync(root, { recursive: true, force: true });
    throw error;
  }
  // The server's public address is its own origin.
  const { origin } = notes;
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: CHROMIUM_FLAGS,
  });
  const contexts: BrowserContext[] = [];
  const apiUrl = `${origin}/api/v1`;
  const { api, apiToken } = notesApi(apiUrl);

  const harness: Harness = {
    origin,
    appUrl: `${origin}/`,
    apiUrl,
    dataDir: notes.dataDir,
    mailDir: notes.mailDir,
    browser,
    addUser: notes.addUser,
    async newPage({ lang = 'zh', width = 1280, height = 800 } = {}) {
      const context = await browser.newContext({
        locale: lang === 'en' ? 'en-US' : 'zh-CN',
        viewport: { width, height },
      });
      contexts.push(context);
      const page = await context.newPage();
      page.setDefaultTimeout(15_000);
      return page;
    },
    async signIn(page, email, password) {
      if (!page.url().startsWith(origin)) await page.goto(harness.appUrl);
      await page.locator('input[autocomplete="username"]').fill(email);
      await page.locator('input[autocomplete="current-password"]').fill(password);
      await page.locator('form button[type="submit"]').click();
      await page.locator('#main').waitFor();
    },
    apiToken,
    api,
    mails: notes.mails,
    stopServer: notes.stop,
    startServer: notes.restart,
    async stop() {
      for (const context of contexts) await context.close().catch(() => {});
      await browser.close().catch(() => {});
      await notes.stop();
      rmSync(root, { recursive: true, force: true });
    },
  };
  return harness;
}

const require = createRequire(import.meta.url);
let axeSource: string | null = null;

export interface A11yViolation {
  id: string;
  impact: string | null;
  help: string;
  nodes: string[];
}

/** Runs axe-core in the page; answers the serious and critical violations. */
export async function seriousA11yViolations(page: Page): Promise<A11yViolation[]> {
  axeSource ??= readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  const hasAxe = await page.evaluate(() => 'axe' in window);
  // Evaluated through the debugging protocol: the served UI's content-security policy
  // refuses inline script tags, axe's included.
  if (!hasAxe) await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const axe = (
      window as unknown as {
        axe: {
          run: (
            ctx: Document,
            opts: object,
          ) => Promise<{
            violations: {
              id: string;
              impact: string | null;
              help: string;
              nodes: { target: string[] }[];
            }[];
          }>;
        };
      }
    ).axe;
    const result = await axe.run(document, { resultTypes: ['violations'] });
    return result.violations
      .filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => ({
        id: v.id,
        impact: v.impact,
        help: v.help,
        nodes: v.nodes.map((n) => n.target.join(' ')),
      }));
  });
}
