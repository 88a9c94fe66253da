// The one session of the UI: server, bearer token, scopes and the cached user
// record, kept in local storage so it survives restarts.
import type { User } from './api/userRecord';
import { defaultBaseUrl, trimTrailingSlashes } from './serverAddress';
import { LOCAL_KEYS as KEYS, localStore } from './storage';

// A failed write (full or blocked storage) leaves the session for this page only.
const { get: read, set: write, remove } = localStore;

type UserCache = { state: 'unread' } | { state: 'read'; user: User | null };
let cache: UserCache = { state: 'unread' };
const listeners = new Set<() => void>();

function notify(): void {
  for (const listener of [...listeners]) listener();
}

export function storedBaseUrl(): string {
  return read(KEYS.baseUrl) ?? '';
}

export function baseUrl(): string {
  const stored = storedBaseUrl();
  return stored || trimTrailingSlashes(defaultBaseUrl());
}

export function token(): string | null {
  return read(KEYS.token) || null;
}

export function saveSession(
  base: string,
  bearer: string,
  scopeList: string | readonly string[] = '',
  user?: User | null,
): void {
  write(KEYS.baseUrl, base);
  write(KEYS.token, bearer);
  write(KEYS.scopes, typeof scopeList === 'string' ? scopeList : scopeList.join(','));
  if (user) {
    write(KEYS.lastEmail, user.email);
    setUser(user);
  }
}

export function clearSession(): void {
  remove(KEYS.token);
  remove(KEYS.scopes);
  remove(KEYS.user);
  cache = { state: 'unread' };
  notify();
}

export function lastEmail(): string {
  return read(KEYS.lastEmail) ?? '';
}

export function cachedUser(): User | null {
  if (cache.state === 'unread') {
    let user: User | null = null;
    const parsed = localStore.getJson(KEYS.user);
    user = parsed && typeof parsed === 'object' ? (parsed as User) : null;
    cache = { state: 'read', user };
  }
  return cache.user;
}

export function setUser(user: User): void {
  cache = { state: 'read', user };
  write(KEYS.user, JSON.stringify(user));
  notify();
}

export function subscribeUser(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function scopes(): string[] {
  return (read(KEYS.scopes) ?? '')
    .split(',')
    .map((s) => s.trim())
    .filter(Boolean);
}

export function isAdmin(): boolean {
  return scopes().includes('admin');
}
