// The signed-in user: profile, password, storage, access tokens, sign-out.
import { getJson, sendJson, seg } from './client';
import type { StorageUsage, User } from './userRecord';

export type { StorageUsage, User } from './userRecord';

export type TokenScope = 'read' | 'usage' | 'write';

export interface AccessToken {
  id: string;
  name: string;
  scopes: string[] | string;
  created_at: string;
  last_used_at: string | null;
}

export interface CreatedToken extends AccessToken {
  /** The secret; returned only in this answer. */
  token: string;
}

const SCOPE_ORDER: readonly TokenScope[] = ['read', 'usage', 'write'];

export function isEmailVerified(user: Pick<User, 'email_verified' | 'email_verified_at'>): boolean {
  return user.email_verified ?? Boolean(user.email_verified_at);
}

/** Token scopes as a list, whichever form the server sent. */
export function tokenScopes(token: Pick<AccessToken, 'scopes'>): string[] {
  const list = Array.isArray(token.scopes) ? token.scopes : token.scopes.split(',');
  return list.map((s) => s.trim()).filter(Boolean);
}

export const me = () => getJson<User>('/me');
export const patchMe = (display_name: string) => sendJson<User>('PATCH', '/me', { display_name });
export const changePassword = (current_password: string, new_password: string) =>
  sendJson<unknown>('POST', '/me/password', { current_password, new_password });
export const logout = () => sendJson<unknown>('POST', '/auth/logout');
export const myStorage = () => getJson<StorageUsage>('/me/storage');
export const listTokens = () => getJson<AccessToken[]>('/me/tokens');
/** Scopes are always sent in the order read, usage, write. */
export const createToken = (name: string, scopes: readonly TokenScope[]) =>
  sendJson<CreatedToken>('POST', '/me/tokens', {
    name,
    scopes: SCOPE_ORDER.filter((s) => scopes.includes(s)),
  });
export const revokeToken = (id: string) => sendJson<unknown>('DELETE', `/me/tokens/${seg(id)}`);
