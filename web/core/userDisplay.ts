// How a user is named in the sidebar and account screens.
import type { User } from './api/userRecord';

type Named = Pick<User, 'display_name' | 'email'> | null | undefined;

export function displayName(user: Named): string {
  const name = user?.display_name?.trim();
  if (name) return name;
  const email = user?.email ?? '';
  const at = email.indexOf('@');
  return at >= 0 ? email.slice(0, at) : email;
}

export function avatarInitial(user: Named): string {
  const source = (user?.display_name || user?.email || '?').trim();
  // A whole code point, so a character outside the BMP is not cut in half.
  const first = [...source][0];
  return first ? first.toUpperCase() : '?';
}
