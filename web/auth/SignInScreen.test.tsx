import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { clearSession, token } from '../core/session';
import { defaultBaseUrl } from '../core/serverAddress';
import { startFakeServer, type FakeServer } from '../core/testing/fakeServer';
import { translate } from '../i18n/core';
import { maybeStartSso, SignInScreen, SSO_AUTO_KEY } from './SignInScreen';

// The UI under jsdom is English (navigator prefers en-US).
type Reply = { status: number; body?: unknown } | 'network';
let loginReply: Reply;
let configReply: Reply;
let server: FakeServer;

beforeEach(() => {
  localStorage.clear();
  sessionStorage.clear();
  clearSession();
  configReply = { status: 200, body: { registration: 'open', site_name: '', mail_enabled: true } };
  loginReply = { status: 401, body: { error: { code: 'invalid_credentials' } } };
  // Every other call (sign-in, resend) gets the sign-in reply.
  server = startFakeServer(() => loginReply).on('GET /auth/config', () => configReply);
});
afterEach(() => {
  cleanup();
  server.stop();
  vi.useRealTimers();
});

const settle = () => act(async () => {});

async function signIn(email: string, password: string, onSuccess = () => {}) {
  render(<SignInScreen expired={false} onSuccess={onSuccess} />);
  await settle();
  fireEvent.change(screen.getByLabelText('Email'), { target: { value: email } });
  fireEvent.change(screen.getByLabelText('Password'), { target: { value: password } });
  fireEvent.click(screen.getByRole('button', { name: /^Sign in/ }));
  await settle();
}

const alerts = () => screen.queryAllByRole('alert').map((a) => a.textContent);

describe('signing in', () => {
  it.each<[string, Reply, string, 'password' | 'server']>([
    ['401', { status: 401 }, 'auth.login.wrong', 'password'],
    [
      'disabled',
      { status: 403, body: { error: { code: 'account_disabled' } } },
      'auth.login.disabled',
      'password',
    ],
    [
      '429',
      { status: 429, body: { error: { code: 'rate_limited' } } },
      'auth.login.rateLimited',
      'password',
    ],
    ['404', { status: 404 }, 'auth.login.noService', 'server'],
    ['network', 'network', 'auth.login.unreachable', 'server'],
    ['502', { status: 502 }, 'error.status.502', 'server'],
  ])('%s shows its message in the right place', async (_name, reply, key, where) => {
    loginReply = reply;
    await signIn('ann@example.com', 'pw');
    expect(alerts()).toContain(translate(key as never));
    const advanced = document.querySelector('details');
    expect(advanced?.open).toBe(where === 'server');
    expect(token()).toBeNull();
  });

  it('another client error shows the server message under the password', async () => {
    loginReply = {
      status: 400,
      body: { error: { code: 'odd', message: 'Password field is malformed.' } },
    };
    await signIn('ann@example.com', 'pw');
    expect(alerts()).toContain('Password field is malformed.');
  });

  it.each([
    ['', 'pw', 'auth.emailRequired'],
    ['ann@', 'pw', 'auth.emailInvalid'],
    ['ann@example.com', '', 'auth.login.pwRequired'],
  ])('checks %j / %j before sending', async (email, password, key) => {
    await signIn(email, password);
    expect(alerts()).toContain(translate(key as never));
    expect(server.requests.filter((r) => r.url.endsWith('/auth/login'))).toEqual([]);
  });

  it('sends a short password as typed and stores the normalised server', async () => {
    loginReply = {
      status: 200,
      body: {
        token: 't',
        scopes: ['read', 'write'],
        user: { id: '1', email: 'ann@example.com', display_name: '' },
      },
    };
    const onSuccess = vi.fn();
    render(<SignInScreen expired={false} onSuccess={onSuccess} />);
    await settle();
    fireEvent.change(screen.getByLabelText('Server address'), {
      target: { value: ' notes.example.com/api/v1/ ' },
    });
    fireEvent.change(screen.getByLabelText('Email'), { target: { value: ' ann@example.com ' } });
    fireEvent.change(screen.getByLabelText('Password'), { target: { value: '12345' } });
    fireEvent.click(screen.getByRole('button', { name: /^Sign in/ }));
    await settle();
    const sent = server.last('POST /auth/login');
    expect(sent?.url).toBe('https://notes.example.com/api/v1/auth/login');
    expect(sent?.json()).toEqual({ email: 'ann@example.com', password: '12345' });
    expect(onSuccess).toHaveBeenCalledTimes(1);
    expect(localStorage.getItem('note.baseUrl')).toBe('https://notes.example.com/api/v1');
    expect(localStorage.getItem('note.scopes')).toBe('read,write');
  });

  it('an unverified account gets the banner; a resend counts down from 60', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: false, toFake: ['setInterval', 'clearInterval'] });
    loginReply = { status: 403, body: { error: { code: 'email_not_verified' } } };
    await signIn('ann@example.com', 'pw');
    expect(screen.getByText(translate('auth.login.unverified'))).toBeTruthy();
    loginReply = { status: 204 };
    fireEvent.click(screen.getByRole('button', { name: translate('auth.resendVerification') }));
    await settle();
    expect(server.last()?.url).toMatch(/\/auth\/resend-verification$/);
    expect(
      screen.getByRole('button', { name: translate('auth.resendIn', { count: 60 }) }),
    ).toBeTruthy();
    await act(async () => void vi.advanceTimersByTime(60_000));
    const again = screen.getByRole('button', {
      name: translate('auth.login.sendAgain'),
    }) as HTMLButtonElement;
    expect(again.disabled).toBe(false);
  });
});

describe('switch line and title', () => {
  it.each<[string, Reply, string | null, string]>([
    [
      'open registration',
      { status: 200, body: { registration: 'open', site_name: 'Pennory' } },
      'Sign up',
      'Pennory',
    ],
    [
      'invite only',
      { status: 200, body: { registration: 'invite', site_name: 'Team notes' } },
      'Sign up with an invite code',
      'Team notes',
    ],
    ['closed', { status: 200, body: { registration: 'closed', site_name: '' } }, null, 'Pennory'],
    ['config failed', { status: 500 }, null, 'Pennory'],
  ])('%s', async (_name, reply, link, title) => {
    configReply = reply;
    render(<SignInScreen expired={false} onSuccess={() => {}} />);
    await settle();
    expect(screen.queryByRole('link', { name: /Sign up/ })?.textContent ?? null).toBe(link);
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe(title);
  });
});

describe('single sign-on button', () => {
  it.each([
    ['https://sso.example/start', true],
    ['javascript:alert(document.domain)', false],
  ])('%s is offered: %s', async (url, offered) => {
    sessionStorage.setItem('note.sso.manual', '1'); // keep the page here
    configReply = { status: 200, body: { registration: 'closed', site_name: '', sso_url: url } };
    render(<SignInScreen expired={false} onSuccess={() => {}} />);
    await settle();
    const link = screen.queryByRole('link', { name: 'Sign in with SSO' });
    expect(link?.getAttribute('href') ?? null).toBe(offered ? url : null);
  });
});

describe('maybeStartSso', () => {
  const sso = 'https://sso.example/start';
  it.each<[string, () => void, boolean]>([
    ['default server, nothing stored', () => {}, true],
    [
      'after a sign-out in this session',
      () => sessionStorage.setItem('note.sso.manual', '1'),
      false,
    ],
    [
      'another server',
      () => localStorage.setItem('note.baseUrl', 'https://other.example/api/v1'),
      false,
    ],
    [
      'started 10 s ago',
      () => sessionStorage.setItem(SSO_AUTO_KEY, String(Date.now() - 10_000)),
      false,
    ],
    [
      'started 31 s ago',
      () => sessionStorage.setItem(SSO_AUTO_KEY, String(Date.now() - 31_000)),
      true,
    ],
    [
      'the default stored explicitly',
      () => localStorage.setItem('note.baseUrl', defaultBaseUrl()),
      true,
    ],
  ])('%s', (_name, arrange, goes) => {
    arrange();
    const go = vi.fn();
    maybeStartSso(sso, go);
    expect(go.mock.calls).toEqual(goes ? [[sso]] : []);
    if (goes) {
      maybeStartSso(sso, go); // coming back within 30 s stays
      expect(go).toHaveBeenCalledTimes(1);
    }
  });
});
