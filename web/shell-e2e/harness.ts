// Starts what a shell flow needs: the real notes server on the origin the
// shell's WebDriver build was compiled for (fresh data folder, mail folder),
// a private X display (Xvfb) and WebKitWebDriver. Each page is one run of the
// real shell, started by the driver with its automation argument, with its
// own user folders and a recording stand-in for the system browser.
// Builds nothing: `make native` writes the build's config.json next to the shell.
import { spawn, type ChildProcess } from 'node:child_process';
import {
  closeSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  openSync,
  readdirSync,
  readFileSync,
  rmSync,
  unlinkSync,
  writeFileSync,
} from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { Capabilities, WebDriver } from 'selenium-webdriver';
import { Executor, HttpClient } from 'selenium-webdriver/http';
import {
  notesApi,
  startNotesServer,
  type ServerAccess,
  type ServerOptions,
} from '../e2e/notesServer';
import { stopProcess } from '../e2e/stopProcess';
import { ShellPage, type Lang } from './shellPage';

export type { Registration, UserSpec } from '../e2e/notesServer';
export type HarnessOptions = ServerOptions;

export interface PageOptions {
  lang?: Lang;
  width?: number;
  height?: number;
  /** Extra environment of this shell run, as NAME=value. */
  env?: string[];
}

export interface ShellBuild {
  shell: string;
  notesServer: string;
  origin: string;
  artefacts: string;
}

export interface Harness extends ServerAccess {
  /** The page the shell opens: the packed UI at its local origin. */
  appUrl: string;
  /** Where screenshots and failure reports go (inside the build folder). */
  artefacts: string;
  /** Starts the shell and answers its page once the UI has loaded. */
  newPage(options?: PageOptions): Promise<ShellPage>;
  /** The driver's address and the session request newPage sends, for raw requests. */
  driverUrl: string;
  sessionRequest(options?: { lang?: Lang; automation?: boolean }): object;
  /** How many runs of this build's shell are alive (found through /proc). */
  shellsRunning(): number;
  /** Signs in through the form; resolves when the frame shows. */
  signIn(page: ShellPage, email: string, password: string): Promise<void>;
  stop(): Promise<void>;
}

const webRoot = resolve(import.meta.dirname, '..');
export const APP_URL = 'pennory://localhost/index.html';
const LOCALES: Record<Lang, string> = { zh: 'zh_CN.UTF-8', en: 'en_US.UTF-8' };

/** The shell build's description, written by CMake (SHELL_E2E_CONFIG overrides). */
export function shellBuild(): ShellBuild {
  // BUILD_DIR is relative to the repository, as make and scripts/test.sh take it.
  const file = process.env.SHELL_E2E_CONFIG
    ? resolve(webRoot, process.env.SHELL_E2E_CONFIG)
    : resolve(webRoot, '..', process.env.BUILD_DIR ?? 'build', 'shell-e2e/config.json');
  if (!existsSync(file)) throw new Error(`no shell build description at ${file} (make native)`);
  const build = JSON.parse(readFileSync(file, 'utf8')) as ShellBuild;
  for (const program of [build.shell, build.notesServer]) {
    if (!existsSync(program)) throw new Error(`${program} is missing (make native)`);
  }
  return build;
}

// Harnesses alive in this test file, for the failure report (setup.ts).
const live = new Set<{ pages: ShellPage[]; log: string }>();
export function livePages(): { pages: ShellPage[]; log: string }[] {
  return [...live];
}

function freePort(): Promise<number> {
  return new Promise((resolvePort, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const address = probe.address();
      probe.close(() => resolvePort(typeof address === 'object' && address ? address.port : 0));
    });
  });
}

function portFree(host: string, port: number): Promise<boolean> {
  return new Promise((answer) => {
    const probe = createServer();
    probe.once('error', () => answer(false));
    probe.listen(port, host, () => probe.close(() => answer(true)));
  });
}

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

/**
 * The build's origin is fixed, so two suites of one build folder must not run
 * at once: the server would share the port silently. A lock file with the
 * owner's process id; a dead owner's lock is taken over.
 */
async function lockOrigin(port: number): Promise<() => void> {
  const path = join(tmpdir(), `pennory-shell-e2e-${port}.lock`);
  const deadline = Date.now() + 180_000;
  for (;;) {
    try {
      const fd = openSync(path, 'wx');
      writeFileSync(fd, String(process.pid));
      closeSync(fd);
      return () => rmSync(path, { force: true });
    } catch {
      const owner = Number(readFileSync(path, 'utf8').trim() || 0);
      let alive = false;
      try {
        alive = owner > 0 && process.kill(owner, 0);
      } catch {
        alive = false;
      }
      if (!alive) {
        try {
          unlinkSync(path);
        } catch {
          /* another waiter took it over first */
        }
        continue;
      }
      if (Date.now() > deadline) throw new Error(`${path} stays held by process ${owner}`);
      await sleep(500);
    }
  }
}

/** Xvfb on a display number it picks itself. */
async function startXvfb(): Promise<{ child: ChildProcess; display: string }> {
  const child = spawn(
    'Xvfb',
    ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp', '-noreset'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] },
  );
  const pipe = child.stdio[3] as NodeJS.ReadableStream;
  const display = await new Promise<string>((answer, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('Xvfb did not start')), 20_000);
    pipe.on('data', (chunk: Buffer) => {
      text += chunk.toString();
      if (text.includes('\n')) {
        clearTimeout(timer);
        answer(`:${text.trim()}`);
      }
    });
    child.once('exit', () => reject(new Error('Xvfb exited')));
  });
  return { child, display };
}

export async function startHarness(options: HarnessOptions = {}): Promise<Harness> {
  const build = shellBuild();
  const origin = new URL(build.origin);
  const port = Number(origin.port);
  const unlock = await lockOrigin(port);
  const root = mkdtempSync(join(tmpdir(), 'pennory-shell-e2e-'));
  const dataDir = join(root, 'data');
  const mailDir = join(root, 'mail');
  // Stopped last to first.
  const stops: (() => Promise<void>)[] = [];
  const pages: ShellPage[] = [];
  const state = { pages, log: join(root, 'driver.log') };

  const stopAll = async () => {
    live.delete(state);
    for (const page of pages) await page.close();
    for (const stop of stops.reverse()) await stop();
    unlock();
    if (!process.env.PENNORY_KEEP_TEST_DIRS) rmSync(root, { recursive: true, force: true });
  };

  try {
    if (!(await portFree(origin.hostname, port))) {
      throw new Error(`${build.origin} is taken by another program; the shell build expects its notes
server there (configure with -DSHELL_E2E_ORIGIN=http://127.0.0.1:<port> to move it)`);
    }
    const notes = await startNotesServer({
      ...options,
      binary: build.notesServer,
      root,
      listen: `${origin.hostname}:${port}`,
    });
    stops.push(notes.stop);

    const xvfb = await startXvfb();
    stops.push(() => stopProcess(xvfb.child));

    // The shells the driver starts inherit this environment; nothing of the
    // test runner's own (locale, display, session bus) leaks into them.
    const driverPort = await freePort();
    const logFd = openSync(state.log, 'a');
    const driver = spawn(
      'WebKitWebDriver',
      [`--port=${driverPort}`, '--host=local', '--replace-on-new-session'],
      {
        env: { PATH: process.env.PATH ?? '/usr/bin:/bin' },
        stdio: ['ignore', logFd, logFd],
        detached: true, // own process group: stopping it takes every shell along
      },
    );
    closeSync(logFd);
    stops.push(() => stopProcess(driver, true));
    const driverUrl = `http://127.0.0.1:${driverPort}`;
    for (let i = 0; ; i++) {
      const ready = await fetch(`${driverUrl}/status`)
        .then((r) => r.ok)
        .catch(() => false);
      if (ready) break;
      if (i > 200) throw new Error('WebKitWebDriver did not start');
      await sleep(50);
    }
    live.add(state);

    const apiUrl = `${build.origin}/api/v1`;
    const { api, apiToken } = notesApi(apiUrl);

    let sessions = 0;
    // One shell run's folders and the driver's session request that starts it.
    const prepare = (lang: Lang, automation: boolean, extraEnv: string[] = []) => {
      const home = join(root, `shell-${++sessions}`);
      const env = [...shellEnvironment(home, xvfb.display, LOCALES[lang]), ...extraEnv];
      const request = {
        'webkitgtk:browserOptions': {
          // env adds the session's variables, then becomes the shell, with
          // the arguments WebKitWebDriver gives the browsers it drives.
          binary: '/usr/bin/env',
          args: [...env, build.shell, ...(automation ? ['--automation'] : [])],
        },
      };
      return { home, request };
    };
    const harness: Harness = {
      origin: build.origin,
      appUrl: APP_URL,
      apiUrl,
      dataDir,
      mailDir,
      artefacts: build.artefacts,
      addUser: notes.addUser,
      driverUrl,
      sessionRequest({ lang = 'zh', automation = true } = {}) {
        return prepare(lang, automation).request;
      },
      shellsRunning() {
        let count = 0;
        for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
          try {
            const argv0 = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0')[0];
            if (argv0 === build.shell) count++;
          } catch {
            /* ended meanwhile */
          }
        }
        return count;
      },
      async newPage({ lang = 'zh', width = 1300, height = 860, env = [] } = {}) {
        const { home, request } = prepare(lang, true, env);
        const driver = await WebDriver.createSession(
          new Executor(new HttpClient(driverUrl)),
          new Capabilities(request),
        );
        await driver.getSession();
        const page = new ShellPage(driver, {
          lang,
          artefacts: build.artefacts,
          openedFile: join(home, 'opened.txt'),
        });
        pages.push(page);
        await page.setViewportSize({ width, height });
        await page.listen();
        await page.waitForFunction(() => document.querySelector('#root > *') !== null);
        return page;
      },
      async signIn(page, email, password) {
        await page.locator('input[autocomplete="username"]').fill(email);
        await page.locator('input[autocomplete="current-password"]').fill(password);
        await page.locator('form button[type="submit"]').click();
        await page.locator('#main').waitFor();
      },
      apiToken,
      api,
      mails: notes.mails,
      stop: stopAll,
    };
    return harness;
  } catch (error) {
    await stopAll();
    throw error;
  }
}

/**
 * One shell run's variables: private XDG folders, the locale (named, not
 * installed: the shell must cope), no session bus, and a recording stand-in
 * registered as the desktop's web browser the standard way.
 */
function shellEnvironment(home: string, display: string, locale: string): string[] {
  for (const dir of ['run', 'config', 'data/applications', 'cache', 'home']) {
    mkdirSync(join(home, dir), { recursive: true, mode: 0o700 });
  }
  const recorder = join(home, 'browser-stand-in.sh');
  writeFileSync(recorder, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${join(home, 'opened.txt')}'\n`, {
    mode: 0o755,
  });
  writeFileSync(
    join(home, 'data/applications/pennory-test-browser.desktop'),
    `[Desktop Entry]\nType=Application\nName=Recording browser\nExec=${recorder} %u\n` +
      'MimeType=x-scheme-handler/http;x-scheme-handler/https;\nNoDisplay=true\n',
  );
  writeFileSync(
    join(home, 'config/mimeapps.list'),
    '[Default Applications]\nx-scheme-handler/http=pennory-test-browser.desktop\n' +
      'x-scheme-handler/https=pennory-test-browser.desktop\n',
  );
  return [
    `DISPLAY=${display}`,
    `HOME=${join(home, 'home')}`,
    `XDG_RUNTIME_DIR=${join(home, 'run')}`,
    `XDG_CONFIG_HOME=${join(home, 'config')}`,
    `XDG_DATA_HOME=${join(home, 'data')}`,
    `XDG_CACHE_HOME=${join(home, 'cache')}`,
    'XDG_DATA_DIRS=/usr/local/share:/usr/share',
    `LANG=${locale}`,
    `DBUS_SESSION_BUS_ADDRESS=unix:path=${join(home, 'run/no-bus')}`,
    'NO_AT_BRIDGE=1',
  ];
}
