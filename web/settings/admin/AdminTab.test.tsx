import { act, cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Invite, User } from '../../core/api';
import { clearSession, saveSession } from '../../core/session';
import { startFakeServer, type FakeServer } from '../../core/testing/fakeServer';
import { translate } from '../../i18n/core';
import AdminTab from './AdminTab';

const host = vi.hoisted(() => ({ appHost: false }));
vi.mock('../../core/platform', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/platform')>()),
  isAppHost: () => host.appHost,
}));

let server: FakeServer;

const ADA: User = {
  id: 'u1',
  email: 'ada@example.com',
  display_name: 'Ada',
  role: 'admin',
  status: 'active',
  email_verified: true,
  created_at: '2026-01-02T03:04:05Z',
};
const future = new Date(Date.now() + 86_400_000).toISOString();
const invite = (extra: Partial<Invite> = {}): Invite => ({
  id: 'i1',
  code: 'CODE12345678',
  note: '',
  max_uses: 1,
  used_count: 0,
  used_by: [],
  expires_at: future,
  created_at: '2026-01-02T03:04:05Z',
  revoked_at: null,
  ...extra,
});

async function show() {
  saveSession('http://127.0.0.1:1/api/v1', 'tok', 'read,write,admin', ADA);
  render(<AdminTab />);
  await act(async () => {});
}

const section = (titleKey: Parameters<typeof translate>[0]) =>
  screen.getByRole('region', { name: translate(titleKey) });

describe('AdminTab', () => {
  beforeEach(() => {
    host.appHost = false;
    server = startFakeServer()
      .on('GET /admin/settings', { body: { registration: 'invite', site_name: 'Home' } })
      .on('GET /admin/invites', { body: [invite()] })
      .on('GET /admin/users', { body: [ADA] });
  });
  afterEach(() => {
    cleanup();
    server.stop();
    clearSession();
  });

  it('fails one section without the others, and Retry reloads only it', async () => {
    server.on('GET /admin/invites', { status: 500, body: { error: 'boom', message: 'boom' } });
    await show();
    const invites = section('settings.invites.title');
    expect(within(invites).getByRole('alert').textContent).toContain(
      translate('settings.invites.loadFailed'),
    );
    expect(within(section('settings.users.title')).getByText('ada@example.com')).toBeTruthy();
    expect(within(section('settings.reg.title')).getByRole('radiogroup')).toBeTruthy();

    server.on('GET /admin/invites', { body: [invite()] });
    await act(async () =>
      fireEvent.click(within(invites).getByRole('button', { name: /Retry|重试/ })),
    );
    expect(within(invites).getByText('CODE12345678')).toBeTruthy();
    const loads = server.requests.map((r) => `${r.method} ${r.path}`);
    expect(loads.filter((l) => l === 'GET /admin/invites')).toHaveLength(2);
    expect(loads.filter((l) => l === 'GET /admin/users')).toHaveLength(1);
  });

  it('sends nothing for the mode already chosen, and the new mode once', async () => {
    server.on('PUT /admin/settings', (req) => ({
      body: { registration: 'open', site_name: 'Home', ...(req.json() as object) },
    }));
    await show();
    const mode = within(section('settings.reg.title'));
    fireEvent.click(mode.getByRole('radio', { name: translate('settings.reg.invite') }));
    await act(async () => {});
    expect(server.requests.filter((r) => r.method === 'PUT')).toHaveLength(0);
    await act(async () =>
      fireEvent.click(mode.getByRole('radio', { name: translate('settings.reg.open') })),
    );
    expect(server.requests.filter((r) => r.method === 'PUT').map((r) => r.json())).toEqual([
      { registration: 'open' },
    ]);
    expect(mode.getByText(translate('settings.reg.openDesc'))).toBeTruthy();
  });

  it.each([
    [false, undefined, translate('settings.invites.copyLink')],
    [
      true,
      'https://notes.example.org/#/register?invite=CODE12345678',
      translate('settings.invites.copyLink'),
    ],
    [true, undefined, translate('settings.invites.copyCode')],
  ])('in an app host %s with invite_url %j offers %s', async (appHost, url, label) => {
    host.appHost = appHost;
    server.on('GET /admin/invites', { body: [invite(url ? { invite_url: url } : {})] });
    await show();
    const row = within(section('settings.invites.title'));
    expect(row.getByRole('button', { name: label })).toBeTruthy();
    expect(
      row.queryAllByRole('button', { name: translate('settings.invites.copyLink') }),
    ).toHaveLength(label === translate('settings.invites.copyLink') ? 1 : 0);
  });
});
