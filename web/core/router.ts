// The hash router: every navigation is a change of the location's fragment, so
// the browser's back and forward buttons and the shell's "#/memo" hand-over go
// through the same hash-change events.
export interface Route {
  /** The fragment before the first "?", always starting with "/". */
  path: string;
  /** The path split at "/", empty pieces dropped, each piece URI-decoded. */
  parts: string[];
  /** The part after the first "?" (a second "?" and what follows are dropped). */
  query: URLSearchParams;
}

/** What every screen inside the frame receives. */
export interface ScreenProps {
  route: Route;
}

/** What an account screen (outside the frame) receives. */
export interface AccountScreenProps {
  route: Route;
  /** Ends a session without telling the server (after a password reset). */
  signOutLocally: () => void;
}

function decodePiece(piece: string): string {
  try {
    return decodeURIComponent(piece);
  } catch {
    // An invalid escape is kept as typed rather than failing the whole route.
    return piece;
  }
}

export function parseRoute(hash: string): Route {
  const fragment = hash.startsWith('#') ? hash.slice(1) : hash;
  const q = fragment.indexOf('?');
  const rawPath = q >= 0 ? fragment.slice(0, q) : fragment;
  const rawQuery = q >= 0 ? (fragment.slice(q + 1).split('?')[0] ?? '') : '';
  const path = rawPath.startsWith('/') ? rawPath : `/${rawPath}`;
  return {
    path,
    parts: path.split('/').filter(Boolean).map(decodePiece),
    query: new URLSearchParams(rawQuery),
  };
}

let cachedHash: string | null = null;
let cachedRoute: Route = parseRoute('');

/** The same object until the fragment changes (safe for useSyncExternalStore). */
export function currentRoute(): Route {
  const hash = window.location.hash;
  if (hash !== cachedHash) {
    cachedHash = hash;
    cachedRoute = parseRoute(hash);
  }
  return cachedRoute;
}

export function subscribeRoute(listener: () => void): () => void {
  window.addEventListener('hashchange', listener);
  return () => window.removeEventListener('hashchange', listener);
}

export function routeHref(path: string): string {
  return `#${path.startsWith('/') ? path : `/${path}`}`;
}

export function navigate(path: string, replace = false): void {
  const target = routeHref(path);
  if (replace) {
    const url = new URL(window.location.href);
    url.hash = target;
    window.history.replaceState(window.history.state, '', url.href);
    window.dispatchEvent(new HashChangeEvent('hashchange'));
    return;
  }
  if (window.location.hash !== target) window.location.hash = target;
}
