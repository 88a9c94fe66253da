// The real notes server as both end-to-end suites run it (the browser suite
// here, the shell's in shell-e2e/): `serve` on a fresh data and mail folder,
// users added through its command line, the mail it wrote, and its API.
import { spawn, spawnSync, type ChildProcess } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { stopProcess } from './stopProcess';

export type Registration = 'open' | 'invite' | 'closed';

export interface ServerOptions {
  registration?: Registration;
  /** Extra `serve` arguments, e.g. ['--session-ttl', '5']. */
  serveArgs?: string[];
}

export interface UserSpec {
  email: string;
  password: string;
  name?: string;
  admin?: boolean;
}

export interface NotesServerStart extends ServerOptions {
  /** The notes-server program. */
  binary: string;
  /** A fresh folder; the data and mail folders go inside. */
  root: string;
  /** host:port, port 0 for any free one. */
  listen: string;
  /** A built UI to serve. */
  web?: string;
}

export interface NotesServer {
  /** The origin it says it listens on, e.g. http://127.0.0.1:41234 */
  origin: string;
  dataDir: string;
  mailDir: string;
  addUser(user: UserSpec): Promise<void>;
  /** The mails written so far, oldest first. */
  mails(): string[];
  /** Ends the process but keeps its data. */
  stop(): Promise<void>;
  /** Starts it again on the same address with the same data. */
  restart(): Promise<void>;
}

function waitForReady(child: ChildProcess, timeoutMs: number): Promise<string> {
  return new Promise((resolvePromise, reject) => {
    let out = '';
    const timer = setTimeout(
      () => reject(new Error(`notes-server did not start:\n${out}`)),
      timeoutMs,
    );
    const onData = (chunk: Buffer) => {
      out += chunk.toString();
      const match = /listening on (http:\/\/[^\s]+)/.exec(out);
      if (match?.[1]) {
        clearTimeout(timer);
        resolvePromise(match[1].replace(/\/+$/, ''));
      }
    };
    child.stdout?.on('data', onData);
    child.stderr?.on('data', onData);
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`notes-server exited with ${code}:\n${out}`));
    });
  });
}

/** Starts the server and resolves once it listens; a server that does not is killed. */
export async function startNotesServer(start: NotesServerStart): Promise<NotesServer> {
  const { binary, root } = start;
  const dataDir = join(root, 'data');
  const mailDir = join(root, 'mail');
  const args = [
    'serve',
    '--data',
    dataDir,
    '--listen',
    start.listen,
    ...(start.web ? ['--web', start.web] : []),
    '--mail-dir',
    mailDir,
    '--registration',
    start.registration ?? 'closed',
    ...(start.serveArgs ?? []),
  ];
  const launch = async (listenArgs: string[]) => {
    const started = spawn(binary, listenArgs, { stdio: ['ignore', 'pipe', 'pipe'] });
    try {
      return { child: started, origin: await waitForReady(started, 20_000) };
    } catch (error) {
      started.kill('SIGKILL');
      throw error;
    }
  };
  let { child, origin } = await launch(args);

  return {
    origin,
    dataDir,
    mailDir,
    async addUser({ email, password, name, admin }) {
      const result = spawnSync(
        binary,
        [
          'user',
          'add',
          '--data',
          dataDir,
          '--email',
          email,
          ...(name ? ['--name', name] : []),
          ...(admin ? ['--admin'] : []),
        ],
        { input: password, encoding: 'utf8', timeout: 20_000 },
      );
      if (result.status !== 0) throw new Error(`user add failed: ${result.stderr}${result.stdout}`);
    },
    mails() {
      if (!existsSync(mailDir)) return [];
      return readdirSync(mailDir)
        .sort()
        .map((f) => readFileSync(join(mailDir, f), 'utf8'));
    },
    stop: () => stopProcess(child),
    async restart() {
      if (child.exitCode === null && child.signalCode === null) return;
      const again = args.map((a) => (a === start.listen ? new URL(origin).host : a));
      ({ child, origin } = await launch(again));
    },
  };
}

export type ApiCall = <T = unknown>(
  method: string,
  path: string,
  body?: unknown,
  token?: string,
) => Promise<{ status: number; data: T }>;

/** What a test reaches of the server through either suite's harness. */
export interface ServerAccess {
  /** Origin of the server, e.g. http://127.0.0.1:41234 */
  origin: string;
  /** The API base, ending in /api/v1. */
  apiUrl: string;
  dataDir: string;
  mailDir: string;
  addUser(user: UserSpec): Promise<void>;
  /** Signs in over the API and answers the bearer token. */
  apiToken(email: string, password: string): Promise<string>;
  api: ApiCall;
  mails(): string[];
}

/** JSON requests to the API at `apiUrl` (ending in /api/v1), and signing in there. */
export function notesApi(apiUrl: string): {
  api: ApiCall;
  apiToken(email: string, password: string): Promise<string>;
} {
  const api: ApiCall = async (method, path, body, token) => {
    const headers: Record<string, string> = { Accept: 'application/json' };
    if (body !== undefined) headers['Content-Type'] = 'application/json';
    if (token) headers.Authorization = `Bearer ${token}`;
    const response = await fetch(apiUrl + path, {
      method,
      headers,
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const text = await response.text();
    let data: unknown = text;
    try {
      data = text ? JSON.parse(text) : null;
    } catch {
      /* not JSON: the text itself */
    }
    return { status: response.status, data: data as never };
  };
  return {
    api,
    async apiToken(email, password) {
      const { status, data } = await api<{ token: string }>('POST', '/auth/login', {
        email,
        password,
      });
      if (status !== 200) throw new Error(`sign-in over the API failed with ${status}`);
      return data.token;
    },
  };
}
