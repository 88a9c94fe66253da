import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { User } from '../../core/api';
import { cachedUser, clearSession, saveSession } from '../../core/session';
import { startFakeServer, type FakeReply, type FakeServer } from '../../core/testing/fakeServer';
import { translate } from '../../i18n/core';
import AccountTab from './AccountTab';

let server: FakeServer;
const patches = () => server.requests.filter((r) => r.method === 'PATCH' && r.path === '/me');

const ANN: User = {
  id: 'u1',
  email: 'ann@example.com',
  display_name: 'Ann',
  role: 'member',
  created_at: '2026-01-02T03:04:05Z',
};

async function show(user: User, scopes = 'read,write') {
  saveSession('http://127.0.0.1:1/api/v1', 'tok', scopes, user);
  render(<AccountTab />);
  await act(async () => {});
}

const nameField = () =>
  screen.getByLabelText(translate('settings.account.name')) as HTMLInputElement;
const saveButton = () =>
  screen.getByRole('button', { name: translate('common.save') }) as HTMLButtonElement;

describe('AccountTab', () => {
  beforeEach(() => {
    server = startFakeServer().on('GET /me/storage', {
      body: { used_bytes: 0, quota_bytes: 1024, count: 0 },
    });
  });
  afterEach(() => {
    cleanup();
    server.stop();
    clearSession();
  });

  it('offers Save only for a real change and saves spaces as the empty name', async () => {
    server.on('PATCH /me', (req) => ({ body: { ...ANN, ...(req.json() as object) } }));
    await show(ANN);
    expect(saveButton().disabled).toBe(true);
    fireEvent.change(nameField(), { target: { value: '  Ann  ' } });
    expect(saveButton().disabled).toBe(true);
    fireEvent.change(nameField(), { target: { value: '   ' } });
    expect(saveButton().disabled).toBe(false);
    await act(async () => fireEvent.click(saveButton()));
    expect(patches().map((r) => r.json())).toEqual([{ display_name: '' }]);
    // The session's record follows, so the sidebar and the card show the e-mail's name.
    expect(cachedUser()?.display_name).toBe('');
    expect(nameField().value).toBe('');
    expect(screen.getByText('ann')).toBeTruthy();
  });

  it('shows a refused save under the field and clears it on typing', async () => {
    server.on('PATCH /me', { status: 500 });
    await show(ANN);
    fireEvent.change(nameField(), { target: { value: 'Annie' } });
    await act(async () => fireEvent.click(saveButton()));
    expect(screen.getByRole('alert').textContent).toBe(
      translate('settings.saveFailed', { error: translate('error.unavailable') }),
    );
    expect(nameField().getAttribute('aria-invalid')).toBe('true');
    fireEvent.change(nameField(), { target: { value: 'Anni' } });
    expect(screen.queryByRole('alert')).toBeNull();
  });

  it('warns an administrator whose session lacks the admin scope', async () => {
    await show({ ...ANN, role: 'admin' });
    expect(screen.getByText(translate('settings.account.staleAdmin'))).toBeTruthy();
    expect(screen.getByText(translate('settings.role.admin'))).toBeTruthy();
    cleanup();
    await show({ ...ANN, role: 'admin' }, 'read,write,admin');
    expect(screen.queryByText(translate('settings.account.staleAdmin'))).toBeNull();
  });

  it('asks for the storage again on Retry after a failure', async () => {
    const replies: FakeReply[] = [
      { status: 502 },
      { body: { used_bytes: 900, quota_bytes: 1000, count: 2 } },
    ];
    server.on('GET /me/storage', () => replies.shift() ?? { status: 500 });
    await show(ANN);
    expect(
      screen.getByText(
        translate('settings.loadFailedWith', { error: translate('error.status.502') }),
      ),
    ).toBeTruthy();
    await act(async () =>
      fireEvent.click(screen.getByRole('button', { name: translate('common.retry') })),
    );
    expect(screen.getByRole('meter')).toBeTruthy();
    expect(screen.getByText(translate('settings.storage.over80'))).toBeTruthy();
  });
});
