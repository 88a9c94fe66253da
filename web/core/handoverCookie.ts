// The single-sign-on hand-over: the server leaves a new session in the
// `note_sso` cookie; the UI takes it once and deletes it.
import type { User } from './api/userRecord';
import { defaultBaseUrl, trimTrailingSlashes } from './serverAddress';
import { saveSession } from './session';

export const HANDOVER_COOKIE = 'note_sso';

export interface CookieJar {
  read(): string;
  write(text: string): void;
}

const documentJar: CookieJar = {
  read: () => document.cookie,
  write: (text) => {
    document.cookie = text;
  },
};

export function decodeHandoverValue(value: string): {
  token?: unknown;
  scopes?: unknown;
  user?: unknown;
} {
  let b64 = value.replace(/-/g, '+').replace(/_/g, '/');
  while (b64.length % 4) b64 += '=';
  const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
  const parsed: unknown = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(bytes));
  if (!parsed || typeof parsed !== 'object') throw new Error('not an object');
  return parsed;
}

/** Path of the page's directory: the page address resolved with "./". */
function pageDirectory(pageHref: string): string {
  return new URL('./', pageHref).pathname;
}

export function consumeHandoverCookie(
  jar: CookieJar = documentJar,
  pageHref: string = window.location.href,
): void {
  let text: string;
  try {
    text = jar.read();
  } catch {
    return; // no cookies in this host (the desktop shell's custom scheme)
  }
  const prefix = `${HANDOVER_COOKIE}=`;
  const entry = text.split('; ').find((e) => e.startsWith(prefix));
  if (entry === undefined) return;
  // Delete first, so a malformed value cannot be retried on every load.
  jar.write(`${HANDOVER_COOKIE}=; Path=${pageDirectory(pageHref)}; Max-Age=0; SameSite=Lax`);
  try {
    const data = decodeHandoverValue(entry.slice(prefix.length));
    if (typeof data.token !== 'string' || data.token === '') return;
    const scopeText =
      typeof data.scopes === 'string'
        ? data.scopes
        : Array.isArray(data.scopes)
          ? data.scopes.join(',')
          : '';
    const user =
      data.user && typeof data.user === 'object' && typeof (data.user as User).email === 'string'
        ? (data.user as User)
        : undefined;
    saveSession(trimTrailingSlashes(defaultBaseUrl(pageHref)), data.token, scopeText, user);
  } catch {
    /* malformed: the cookie is gone either way */
  }
}
