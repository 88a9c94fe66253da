// The rules of the Admin tab that need no screen: form checks, the last
// administrator, storage limits in GB.
import type { StorageUsage, User } from '../../core/api';

export const INVITE_USES = { min: 1, max: 100 } as const;
export const INVITE_DAYS = { min: 1, max: 90 } as const;

/** A whole number within the range, written as digits only. */
export function wholeInRange(text: string, range: { min: number; max: number }): number | null {
  const trimmed = text.trim();
  if (!/^\d+$/.test(trimmed)) return null;
  const value = Number(trimmed);
  return value >= range.min && value <= range.max ? value : null;
}

export type QuotaKind = 'images' | 'files';

export const QUOTA_MAX_GB: Record<QuotaKind, number> = { images: 1024, files: 16384 };
const MB = 1024 * 1024;

/** The limit to send, in MB, or null when the text is not a number in range. */
export function quotaMbFromGb(text: string, kind: QuotaKind): number | null {
  const trimmed = text.trim().replace(',', '.');
  if (!/^\d*\.?\d+$|^\d+\.$/.test(trimmed)) return null;
  const gb = Number(trimmed);
  if (!(gb >= 0.1 && gb <= QUOTA_MAX_GB[kind])) return null;
  return Math.round(gb * 1024);
}

/** The field's first value: the current limit in GB, one decimal at most. */
export function quotaGbText(usage: StorageUsage | undefined): string {
  if (!usage || !(usage.quota_bytes > 0)) return '';
  return String(Math.round((usage.quota_bytes / MB / 1024) * 10) / 10);
}

export function isActiveAdmin(user: Pick<User, 'role' | 'status'>): boolean {
  return user.role === 'admin' && (user.status ?? 'active') === 'active';
}

/** This user is an active admin and the list holds no other one. */
export function isLastActiveAdmin(user: User, users: readonly User[]): boolean {
  return isActiveAdmin(user) && users.filter(isActiveAdmin).length <= 1;
}

/** At least 95 % of the limit used. */
export function nearlyFull(usage: StorageUsage): boolean {
  return usage.quota_bytes > 0 && usage.used_bytes >= usage.quota_bytes * 0.95;
}

export type UserAction =
  'demote' | 'promote' | 'verify' | 'imageQuota' | 'fileQuota' | 'disable' | 'enable';

/** The row menu's items in order, each with whether it can be chosen. */
export function userActions(
  user: User,
  users: readonly User[],
  meId: string | undefined,
  verified: boolean,
): { action: UserAction; disabled: boolean }[] {
  const last = isLastActiveAdmin(user, users);
  const active = (user.status ?? 'active') === 'active';
  const items: { action: UserAction; disabled: boolean }[] = [];
  if (user.role === 'admin') items.push({ action: 'demote', disabled: last });
  else items.push({ action: 'promote', disabled: !active });
  if (!verified) items.push({ action: 'verify', disabled: false });
  items.push({ action: 'imageQuota', disabled: false }, { action: 'fileQuota', disabled: false });
  if (active) items.push({ action: 'disable', disabled: user.id === meId || last });
  else items.push({ action: 'enable', disabled: false });
  return items;
}
