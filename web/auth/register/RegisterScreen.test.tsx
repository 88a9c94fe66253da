import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { apiErrorFrom, type AuthConfig } from '../../core/api';
import { parseRoute } from '../../core/router';
import { translate } from '../../i18n/core';
import RegisterScreen from './RegisterScreen';

const api = vi.hoisted(() => ({ authConfig: vi.fn(), register: vi.fn() }));
vi.mock('../../core/api', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api')>()),
  ...api,
}));

const OPEN = { registration: 'open', site_name: '' } as AuthConfig;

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

describe('RegisterScreen', () => {
  beforeEach(() => {
    api.authConfig.mockReset();
    api.register.mockReset();
  });
  afterEach(cleanup);

  it('takes a lower-case invite from the link in open mode, shows it in capitals and sends it', async () => {
    // No mail_enabled in the config: counts as a server that mails.
    api.authConfig.mockResolvedValue(OPEN);
    api.register.mockResolvedValue(null);
    await show('#/register?invite=abcd1234efgh');
    expect(field('auth.reg.invite').value).toBe('ABCD1234EFGH');
    expect(screen.getByText(translate('auth.reg.inviteFromLink'))).toBeTruthy();
    expect(document.activeElement).toBe(field('auth.email'));
    fill(' ann@example.com ', 'secret-1');
    await submit();
    expect(api.register).toHaveBeenCalledWith({
      email: 'ann@example.com',
      password: 'secret-1',
      invite_code: 'ABCD1234EFGH',
      display_name: undefined,
    });
    expect(screen.getByText(translate('auth.reg.doneTitle'))).toBeTruthy();
    expect(screen.getByText(translate('auth.mail.title'))).toBeTruthy();
    expect(
      screen.getByRole('button', { name: translate('auth.resendIn', { count: 60 }) }),
    ).toBeTruthy();
  });

  it('after an invalid invite shows only the code error and keeps the typed values', async () => {
    api.authConfig.mockResolvedValue({ ...OPEN, registration: 'invite' });
    api.register.mockRejectedValue(apiErrorFrom(400, { error: { code: 'invalid_invite' } }));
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
  ] as const)('with %s', async (_name, config, title) => {
    api.authConfig.mockResolvedValue(config);
    await show('#/register');
    if (title) expect(screen.getByText(translate(title))).toBeTruthy();
    else
      expect(screen.getByRole('heading', { level: 1 }).textContent).toBe(
        translate('auth.reg.titleSite', { name: 'Team Notes' }),
      );
  });

  it('shows the pending-approval box when the server has no mail', async () => {
    api.authConfig.mockResolvedValue({ ...OPEN, mail_enabled: false });
    api.register.mockResolvedValue(null);
    await show('#/register');
    fill('ann@example.com', 'secret-1');
    await submit();
    expect(screen.getByText(translate('auth.mail.pendingTitle'))).toBeTruthy();
  });
});

describe('RegisterScreen without the sign-up settings', () => {
  afterEach(cleanup);

  it('shows the loading state again on Retry and then the form', async () => {
    api.authConfig.mockReset();
    api.authConfig.mockRejectedValueOnce(new Error('offline'));
    let answer: (config: AuthConfig) => void = () => {};
    api.authConfig.mockReturnValueOnce(new Promise<AuthConfig>((r) => (answer = r)));
    await show('#/register');
    expect(screen.getByText(translate('auth.reg.loadFailed'))).toBeTruthy();
    await act(async () =>
      fireEvent.click(screen.getByRole('button', { name: translate('common.retry') })),
    );
    expect(screen.getByText(translate('auth.reg.loading'))).toBeTruthy();
    await act(async () => answer(OPEN));
    expect(screen.getByRole('heading', { level: 1 }).textContent).toBe(
      translate('auth.reg.titleDefault'),
    );
  });
});
