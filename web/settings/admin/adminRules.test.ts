import { describe, expect, it } from 'vitest';
import type { User } from '../../core/api';
import { inviteLink } from './inviteLink';
import {
  INVITE_DAYS,
  INVITE_USES,
  quotaGbText,
  quotaMbFromGb,
  userActions,
  wholeInRange,
} from './adminRules';

describe('invite form numbers', () => {
  it.each([
    ['1', INVITE_USES, 1],
    ['100', INVITE_USES, 100],
    ['0', INVITE_USES, null],
    ['101', INVITE_USES, null],
    ['2.5', INVITE_USES, null],
    ['', INVITE_USES, null],
    ['-3', INVITE_USES, null],
    ['90', INVITE_DAYS, 90],
    ['91', INVITE_DAYS, null],
    ['0', INVITE_DAYS, null],
  ])('%j in %o → %j', (text, range, expected) => {
    expect(wholeInRange(text, range)).toBe(expected);
  });
});

describe('storage limits in GB', () => {
  it.each([
    ['0.05', 'images', null],
    ['0.1', 'images', 102],
    ['1024', 'images', 1048576],
    ['2000', 'images', null],
    ['2000', 'files', 2048000],
    ['16385', 'files', null],
    ['1,5', 'images', 1536],
    ['abc', 'files', null],
    ['', 'files', null],
  ] as const)('%j for %s → %j MB', (text, kind, expected) => {
    expect(quotaMbFromGb(text, kind)).toBe(expected);
  });

  it('prefills the current limit rounded to one decimal', () => {
    const gib = 1024 ** 3;
    expect(quotaGbText({ used_bytes: 0, quota_bytes: 1.26 * gib, count: 0 })).toBe('1.3');
    expect(quotaGbText({ used_bytes: 0, quota_bytes: 5 * gib, count: 0 })).toBe('5');
    expect(quotaGbText(undefined)).toBe('');
  });
});

describe('user menu', () => {
  const user = (id: string, extra: Partial<User> = {}): User => ({
    id,
    email: `${id}@example.com`,
    display_name: id,
    role: 'member',
    status: 'active',
    email_verified: true,
    created_at: '2026-01-01T00:00:00Z',
    ...extra,
  });
  const ann = user('ann', { role: 'admin' });
  const bob = user('bob', { role: 'admin' });
  const cid = user('cid', { status: 'disabled', email_verified: false });
  const dee = user('dee');
  const shown = (u: User, all: User[], me = 'ann') =>
    userActions(u, all, me, u.email_verified ?? false).map(
      (i) => `${i.action}${i.disabled ? ' (off)' : ''}`,
    );

  it.each([
    [
      'the only active admin, signed in',
      ann,
      [ann, cid, dee],
      'ann',
      ['demote (off)', 'imageQuota', 'fileQuota', 'disable (off)'],
    ],
    [
      'one of two admins, signed in',
      ann,
      [ann, bob],
      'ann',
      ['demote', 'imageQuota', 'fileQuota', 'disable (off)'],
    ],
    ['another admin', bob, [ann, bob], 'ann', ['demote', 'imageQuota', 'fileQuota', 'disable']],
    [
      'the last admin seen by another session',
      ann,
      [ann, dee],
      'dee',
      ['demote (off)', 'imageQuota', 'fileQuota', 'disable (off)'],
    ],
    [
      'a disabled, unverified member',
      cid,
      [ann, cid],
      'ann',
      ['promote (off)', 'verify', 'imageQuota', 'fileQuota', 'enable'],
    ],
    ['an active member', dee, [ann, dee], 'ann', ['promote', 'imageQuota', 'fileQuota', 'disable']],
  ])('%s', (_name, u, all, me, expected) => {
    expect(shown(u, all, me)).toEqual(expected);
  });

  it('a disabled admin does not count as the other active admin', () => {
    const off = user('off', { role: 'admin', status: 'disabled' });
    expect(shown(ann, [ann, off])[0]).toBe('demote (off)');
  });
});

describe('invite link', () => {
  const page = 'http://127.0.0.1:5173/app/?x=1#/settings/admin';
  it.each([
    [
      'server link in a browser',
      'https://notes.example.org/#/register?invite=AB12',
      false,
      'https://notes.example.org/#/register?invite=AB12',
    ],
    [
      'server link in an app host',
      'https://notes.example.org/#/register?invite=AB12',
      true,
      'https://notes.example.org/#/register?invite=AB12',
    ],
    [
      'no server link in a browser',
      undefined,
      false,
      'http://127.0.0.1:5173/app/#/register?invite=AB12',
    ],
    ['no server link in an app host: code only', undefined, true, null],
  ])('%s', (_name, url, appHost, expected) => {
    expect(inviteLink({ code: 'AB12', invite_url: url }, appHost, page)).toBe(expected);
  });
});
