// Administration: invites, users, site settings (admin-scope sessions only).
import { getJson, sendJson, seg } from './client';
import type { Registration } from './auth';
import type { User } from './me';

export type InviteStatus = 'active' | 'used_up' | 'expired' | 'revoked';

export interface Invite {
  id: string;
  code: string;
  note: string;
  max_uses: number;
  used_count: number;
  used_by: { email: string; at: string }[];
  expires_at: string;
  created_at: string;
  revoked_at: string | null;
  status?: InviteStatus;
  invite_url?: string;
}

export interface SiteSettings {
  site_name: string;
  registration: Registration;
}

export type UserPatch =
  | { role: 'admin' | 'member' }
  | { status: 'active' | 'disabled' }
  | { email_verified: true }
  | { storage_quota_mb: number | null }
  | { files_quota_mb: number | null };

export type SiteSettingsPatch = { registration: Registration } | { site_name: string };

/** The server's status, or derived in the order revoked, used up, expired. */
export function inviteStatus(invite: Invite, now: Date = new Date()): InviteStatus {
  if (invite.status) return invite.status;
  if (invite.revoked_at) return 'revoked';
  if (invite.used_count >= invite.max_uses) return 'used_up';
  if (new Date(invite.expires_at).getTime() < now.getTime()) return 'expired';
  return 'active';
}

/** The server's link, or one built from the page address. */
export function inviteUrl(invite: Invite, pageHref: string = window.location.href): string {
  if (invite.invite_url) return invite.invite_url;
  const page = new URL(pageHref);
  return `${page.origin}${page.pathname}#/register?invite=${encodeURIComponent(invite.code)}`;
}

export const listInvites = () => getJson<Invite[]>('/admin/invites');
export const createInvite = (input: { max_uses: number; expires_in_days: number; note?: string }) =>
  sendJson<Invite>(
    'POST',
    '/admin/invites',
    input.note ? input : { max_uses: input.max_uses, expires_in_days: input.expires_in_days },
  );
export const revokeInvite = (id: string) =>
  sendJson<unknown>('DELETE', `/admin/invites/${seg(id)}`);
export const listUsers = () => getJson<User[]>('/admin/users');
export const patchUser = (id: string, patch: UserPatch) =>
  sendJson<User>('PATCH', `/admin/users/${seg(id)}`, patch);
export const siteSettings = () => getJson<SiteSettings>('/admin/settings');
export const putSiteSettings = (patch: SiteSettingsPatch) =>
  sendJson<SiteSettings>('PUT', '/admin/settings', patch);
