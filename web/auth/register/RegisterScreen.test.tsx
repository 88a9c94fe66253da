import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { AuthConfig } from '../../core/api';
import { parseRoute } from '../../core/router';
import { startFakeServer, type FakeReply, type FakeServer } from '../../core/testing/fakeServer';
import { translate } from '../../i18n/core';
import RegisterScreen from './RegisterScreen';

const OPEN = { registration: 'open', site_name: '' } as AuthConfig;

let server: FakeServer;
const config = (body: AuthConfig) => server.on('GET /auth/config', { body });
const registered = () => server.requests.filter((r) => r.path === '/auth/register');

async function show(fragment: string) {
  render(<RegisterScreen route={parseRoute(fragment)} signOutLocally={() => {}} />);
  await act(async () => {});
}

const field = (key: Parameters<typeof translate>[0]) =>
  screen.getByLabelText(translate(key), { exact: false }) as HTMLInputElement;

function fill(email: string, password: string) {
  fireEvent.change(field('auth.email'), { target: { value: email } });
  fireEvent.change(screen.getByLabelText(translate('auth.password')), {
    target: { value: password },
  });
}

const submit = () =>
  act(async () => fireEvent.click(screen.getByRole('button', { name: translate('auth.signUp') })));

beforeEach(() => {
  server = startFakeServer().on('POST /auth/register', { status: 201, body: {} });
});
afterEach(() => {
  cleanup();
  server.stop();
  // A finished registration is kept for a reload of the tab.
  sessionStorage.clear();
});

describe('RegisterScreen', () => {
  it('takes a lower-case invite from the link in open mode, shows it in capitals and sends it', async () => {
    // No mail_enabled in the config: counts as a server that mails.
    config(OPEN);
    await show('#/register?invite=abcd1234efgh');
    expect(field('auth.reg.invite').value).toBe('ABCD1234EFGH');
    expect(screen.getByText(translate('auth.reg.inviteFromLink'))).toBeTruthy();
    expect(document.activeElement).toBe(field('auth.email'));
    fill(' ann@example.com ', 'secret-1');
    await submit();
    expect(registered().map((r) => r.json())).toEqual([
      { email: 'ann@example.com', password: 'secret-1', invite_code: 'ABCD1234EFGH' },
    ]);
    expect(screen.getByText(translate('auth.reg.doneTitle'))).toBeTruthy();
    expect(screen.getByText(translate('auth.mail.title'))).toBeTruthy();
    expect(
      screen.getByRole('button', { name: translate('auth.resendIn', { count: 60 }) }),
    ).toBeTruthy();
  });

  it('after an invalid invite shows only the code error and keeps the typed values', async () => {
    config({ ...OPEN, registration: 'invite' });
    server.on('POST /auth/register', { status: 400, body: { error: { code: 'invalid_invite' } } });
    await show('#/register');
    await submit();
    // All three errors at once first, the code focused.
    expect(screen.getAllByRole('alert')).toHaveLength(3);
    expect(document.activeElement).toBe(field('auth.reg.invite'));

    fireEvent.change(field('auth.reg.invite'), { target: { value: 'nope' } });
    fill('ann@example.com', 'secret-1');
    await submit();
    expect(screen.getAllByRole('alert').map((a) => a.textContent)).toEqual([
      translate('auth.reg.inviteInvalid'),
    ]);
    expect(field('auth.email').value).toBe('ann@example.com');
    expect(field('auth.reg.invite').value).toBe('NOPE');
  });

  it.each([
    ['closed', { ...OPEN, registration: 'closed' }, 'auth.reg.closed'],
    ['a site name', { ...OPEN, site_name: 'Team Notes' }, null],
  ] as const)('with %s', async (_name, settings, title) => {
    config(settings);
    await show('#/register');
    if (title) expect(screen.getByText(translate(title))).toBeTruthy();
    else
      expect(screen.getByRole('heading', { level: 1 }).textContent).toBe(
        translate('auth.reg.titleSite', { name: 'Team Notes' }),
      );
  });

  it('shows the pending-approval box when the server has no mail', async () => {
    config({ ...OPEN, mail_enabled: false });
    await show('#/register');
    fill('ann@example.com', 'secret-1');
    await submit();
    expect(screen.getByText(translate('auth.mail.pendingTitle'))).toBeTruthy();
  });
});

describe('RegisterScreen without the sign-up settings', () => {
  it('shows the loading state again on Retry and then the form', async () => {
    let answer: (reply: FakeReply) => void = () => {};
    const replies = [
      Promise.resolve<FakeReply>('network'),
      new Promise<FakeReply>((r) => (answer = r)),
    ];
    server.on('GET /auth/config', () => replies.shift() ?? 'network');
    await show('#/register');
    expect(screen.getByText(translate('auth.reg.loadFailed'))).toBeTruthy();
    await act(async () =>
      fireEvent.click(screen.getByRole('button', { name: translate('common.retry') })),
    );
    expect(screen.getByText(translate('auth.reg.loading'))).toBeTruthy();
    await act(async () => answer({ body: OPEN }));
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe(
      translate('auth.reg.titleDefault'),
    );
  });
});
