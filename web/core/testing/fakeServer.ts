// An in-memory stand-in for the notes server in unit tests: `fetch` is routed
// to per-route handlers and every request is logged. Browser tests use the
// real server instead (e2e/harness.ts).
//
//   const server = startFakeServer();
//   server.on('GET /spaces', { body: [{ id: 's1', name: 'A', note_count: 0 }] });
//   server.on('POST /notes', (req) => ({ status: 201, body: { id: 'n1', ...req.json() } }));
//   ...
//   expect(server.last('POST /notes')?.json()).toEqual({ title: 'x' });
//   server.stop();

export interface FakeRequest {
  method: string;
  /** The full address as the UI built it. */
  url: string;
  /** The path after the API base ("/api/v1"), e.g. "/spaces/s1". */
  path: string;
  query: URLSearchParams;
  headers: Record<string, string>;
  /** The body as sent: JSON text, FormData or nothing. */
  body: BodyInit | null | undefined;
  keepalive: boolean;
  /** The JSON body, or undefined when there was none or it was not JSON. */
  json(): unknown;
}

/** A reply: a status with an optional JSON body (or raw text), or a dropped connection. */
export type FakeReply = { status?: number; body?: unknown; text?: string } | 'network';

export type FakeHandler = FakeReply | ((request: FakeRequest) => FakeReply | Promise<FakeReply>);

export interface FakeServer {
  /**
   * Answers "METHOD /path" or "/path" (any method). A piece written ":name"
   * matches any one piece. A later `on` for the same route replaces the earlier.
   */
  on(route: string, handler: FakeHandler): FakeServer;
  /** Every request so far, oldest first. */
  readonly requests: readonly FakeRequest[];
  /** The latest request matching the route, or the latest request at all. */
  last(route?: string): FakeRequest | undefined;
  /** Forgets the routes and the log. */
  reset(): void;
  /** Puts the real `fetch` back. */
  stop(): void;
}

const API_BASE = /^.*?\/api\/v1(?=\/|$)/;

interface Route {
  method: string | null;
  pieces: string[];
}

function parseRoute(route: string): Route {
  const [first, second] = route.trim().split(/\s+/);
  const path = second ?? first ?? '/';
  return { method: second ? (first ?? '').toUpperCase() : null, pieces: path.split('/') };
}

function matches(route: Route, method: string, path: string): boolean {
  if (route.method && route.method !== method) return false;
  const pieces = path.split('/');
  return (
    pieces.length === route.pieces.length &&
    route.pieces.every((p, i) => p === pieces[i] || (p.startsWith(':') && pieces[i] !== ''))
  );
}

/** The headers as the UI spelt them (a plain object keeps its names' case). */
function headersOf(init: RequestInit | undefined): Record<string, string> {
  const given = init?.headers;
  if (!given) return {};
  if (!(given instanceof Headers) && !Array.isArray(given)) return { ...given };
  const out: Record<string, string> = {};
  new Headers(given).forEach((value, name) => (out[name] = value));
  return out;
}

function toResponse(reply: FakeReply): Promise<Response> {
  if (reply === 'network') return Promise.reject(new TypeError('Failed to fetch'));
  const status = reply.status ?? 200;
  const noBody = status === 204 || status === 304;
  const text = reply.text ?? (reply.body === undefined ? null : JSON.stringify(reply.body));
  return Promise.resolve(new Response(noBody ? null : text, { status }));
}

/** Starts answering `fetch`; requests no route matches get `fallback`. */
export function startFakeServer(fallback: FakeHandler = { status: 404 }): FakeServer {
  const realFetch = globalThis.fetch;
  let routes: { route: Route; key: string; handler: FakeHandler }[] = [];
  const requests: FakeRequest[] = [];

  const fakeFetch = async (input: RequestInfo | URL, init?: RequestInit): Promise<Response> => {
    const url = typeof input === 'string' ? input : input instanceof URL ? input.href : input.url;
    const parsed = new URL(url);
    const method = (init?.method ?? 'GET').toUpperCase();
    const body = init?.body;
    const request: FakeRequest = {
      method,
      url,
      path: parsed.pathname.replace(API_BASE, '') || '/',
      query: parsed.searchParams,
      headers: headersOf(init),
      body,
      keepalive: init?.keepalive ?? false,
      json() {
        if (typeof body !== 'string') return undefined;
        try {
          return JSON.parse(body) as unknown;
        } catch {
          return undefined;
        }
      },
    };
    requests.push(request);
    const found = [...routes].reverse().find((r) => matches(r.route, method, request.path));
    const handler = found?.handler ?? fallback;
    return toResponse(typeof handler === 'function' ? await handler(request) : handler);
  };

  globalThis.fetch = fakeFetch as typeof fetch;

  const server: FakeServer = {
    on(route, handler) {
      const key = route.trim().replace(/\s+/, ' ');
      routes = routes.filter((r) => r.key !== key);
      routes.push({ route: parseRoute(route), key, handler });
      return server;
    },
    requests,
    last(route) {
      if (!route) return requests.at(-1);
      const wanted = parseRoute(route);
      return requests.findLast((r) => matches(wanted, r.method, r.path));
    },
    reset() {
      routes = [];
      requests.length = 0;
    },
    stop() {
      globalThis.fetch = realFetch;
    },
  };
  return server;
}
