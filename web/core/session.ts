// The one session of the UI: server, bearer token, scopes and the cached user
// record, kept in local storage so it survives restarts.
import type { User } from './api/me';
import { defaultBaseUrl, trimTrailingSlashes } from './serverAddress';

export const SESSION_KEYS = {
  baseUrl: 'note.baseUrl',
  token: 'note.token',
  scopes: 'note.scopes',
  user: 'note.user',
  lastEmail: 'note.lastEmail',
} as const;

function read(key: string): string | null {
  try {
    return window.localStorage.getItem(key);
  } catch {
    return null;
  }
}

function write(key: string, value: string): void {
  try {
    window.localStorage.setItem(key, value);
  } catch {
    /* storage full or blocked: the session lasts for this page only */
  }
}

function remove(key: string): void {
  try {
    window.localStorage.removeItem(key);
  } catch {
    /* ignored */
  }
}

type UserCache = { state: 'unread' } | { state: 'read'; user: User | null };
let cache: UserCache = { state: 'unread' };
const listeners = new Set<() => void>();

function notify(): void {
  for (const listener of [...listeners]) listener();
}

export function storedBaseUrl(): string {
  return read(SESSION_KEYS.baseUrl) ?? '';
}

export function baseUrl(): string {
  const stored = storedBaseUrl();
  return stored || trimTrailingSlashes(defaultBaseUrl());
}

export function token(): string | null {
  return read(SESSION_KEYS.token) || null;
}

export function saveSession(
  base: string,
  bearer: string,
  scopeList: string | readonly string[] = '',
  user?: User | null,
): void {
  write(SESSION_KEYS.baseUrl, base);
  write(SESSION_KEYS.token, bearer);
  write(SESSION_KEYS.scopes, typeof scopeList === 'string' ? scopeList : scopeList.join(','));
  if (user) {
    write(SESSION_KEYS.lastEmail, user.email);
    setUser(user);
  }
}

export function clearSession(): void {
  remove(SESSION_KEYS.token);
  remove(SESSION_KEYS.scopes);
  remove(SESSION_KEYS.user);
  cache = { state: 'unread' };
  notify();
}

export function lastEmail(): string {
  return read(SESSION_KEYS.lastEmail) ?? '';
}

export function cachedUser(): User | null {
  if (cache.state === 'unread') {
    let user: User | null = null;
    const text = read(SESSION_KEYS.user);
    if (text) {
      try {
        const parsed: unknown = JSON.parse(text);
        user = parsed && typeof parsed === 'object' ? (parsed as User) : null;
      } catch {
        user = null;
      }
    }
    cache = { state: 'read', user };
  }
  return cache.user;
}

export function setUser(user: User): void {
  cache = { state: 'read', user };
  write(SESSION_KEYS.user, JSON.stringify(user));
  notify();
}

export function subscribeUser(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function scopes(): string[] {
  return (read(SESSION_KEYS.scopes) ?? '')
    .split(',')
    .map((s) => s.trim())
    .filter(Boolean);
}

export function isAdmin(): boolean {
  return scopes().includes('admin');
}
