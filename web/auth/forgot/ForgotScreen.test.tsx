import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { AuthConfig } from '../../core/api';
import { parseRoute } from '../../core/router';
import { startFakeServer, type FakeServer } from '../../core/testing/fakeServer';
import { translate } from '../../i18n/core';
import ForgotScreen from './ForgotScreen';

let server: FakeServer;
const config = (body: Partial<AuthConfig>) => server.on('GET /auth/config', { body });
const requests = () => server.requests.filter((r) => r.path === '/auth/forgot-password');

async function show() {
  render(<ForgotScreen route={parseRoute('#/forgot')} signOutLocally={() => {}} />);
  await act(async () => {});
}

const MAILING = { registration: 'open', site_name: '', mail_enabled: true } as AuthConfig;

describe('ForgotScreen', () => {
  beforeEach(() => {
    server = startFakeServer();
    localStorage.setItem('note.lastEmail', 'ann@example.com');
  });
  afterEach(() => {
    cleanup();
    server.stop();
    localStorage.clear();
    sessionStorage.clear();
  });

  it('treats a config without mail_enabled as a server without mail', async () => {
    config({ registration: 'open', site_name: '' });
    await show();
    expect(screen.getByText(translate('auth.forgot.noMail'))).toBeTruthy();
  });

  it('switches to the no-mail box when the request answers 501', async () => {
    config(MAILING).on('POST /auth/forgot-password', { status: 501 });
    await show();
    await act(async () =>
      fireEvent.click(screen.getByRole('button', { name: translate('auth.forgot.submit') })),
    );
    expect(requests().map((r) => r.json())).toEqual([{ email: 'ann@example.com' }]);
    expect(screen.getByText(translate('auth.forgot.noMail'))).toBeTruthy();
  });

  it('refuses a malformed address in place and sends nothing', async () => {
    config(MAILING);
    await show();
    const field = screen.getByLabelText(translate('auth.email'));
    fireEvent.change(field, { target: { value: '' } });
    await act(async () =>
      fireEvent.click(screen.getByRole('button', { name: translate('auth.forgot.submit') })),
    );
    expect(screen.getByRole('alert').textContent).toBe(translate('auth.emailRequired'));
    expect(document.activeElement).toBe(field);
    expect(requests()).toEqual([]);
  });
});
