import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { apiErrorFrom, type AuthConfig } from '../../core/api';
import { parseRoute } from '../../core/router';
import { translate } from '../../i18n/core';
import ForgotScreen from './ForgotScreen';

const api = vi.hoisted(() => ({ authConfig: vi.fn(), forgotPassword: vi.fn() }));
vi.mock('../../core/api', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api')>()),
  ...api,
}));

async function show() {
  render(<ForgotScreen route={parseRoute('#/forgot')} signOutLocally={() => {}} />);
  await act(async () => {});
}

const MAILING = { registration: 'open', site_name: '', mail_enabled: true } as AuthConfig;

describe('ForgotScreen', () => {
  beforeEach(() => {
    api.authConfig.mockReset();
    api.forgotPassword.mockReset();
    localStorage.setItem('note.lastEmail', 'ann@example.com');
  });
  afterEach(() => {
    cleanup();
    localStorage.clear();
  });

  it('treats a config without mail_enabled as a server without mail', async () => {
    api.authConfig.mockResolvedValue({ registration: 'open', site_name: '' });
    await show();
    expect(screen.getByText(translate('auth.forgot.noMail'))).toBeTruthy();
  });

  it('switches to the no-mail box when the request answers 501', async () => {
    api.authConfig.mockResolvedValue(MAILING);
    api.forgotPassword.mockRejectedValue(apiErrorFrom(501, null));
    await show();
    await act(async () =>
      fireEvent.click(screen.getByRole('button', { name: translate('auth.forgot.submit') })),
    );
    expect(api.forgotPassword).toHaveBeenCalledWith('ann@example.com');
    expect(screen.getByText(translate('auth.forgot.noMail'))).toBeTruthy();
  });

  it('refuses a malformed address in place and sends nothing', async () => {
    api.authConfig.mockResolvedValue(MAILING);
    await show();
    const field = screen.getByLabelText(translate('auth.email'));
    fireEvent.change(field, { target: { value: '' } });
    await act(async () =>
      fireEvent.click(screen.getByRole('button', { name: translate('auth.forgot.submit') })),
    );
    expect(screen.getByRole('alert').textContent).toBe(translate('auth.emailRequired'));
    expect(document.activeElement).toBe(field);
    expect(api.forgotPassword).not.toHaveBeenCalled();
  });
});
