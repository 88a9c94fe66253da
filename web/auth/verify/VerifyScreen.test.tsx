import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { StrictMode } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { apiErrorFrom, NetworkError } from '../../core/api';
import { parseRoute } from '../../core/router';
import { translate } from '../../i18n/core';
import VerifyScreen from './VerifyScreen';
import { VERIFIED_TOKENS_KEY } from './verifiedTokens';

const verifyEmail = vi.hoisted(() => vi.fn());
vi.mock('../../core/api', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../core/api')>()),
  verifyEmail,
}));

function show(fragment: string) {
  render(
    <StrictMode>
      <VerifyScreen route={parseRoute(fragment)} signOutLocally={() => {}} />
    </StrictMode>,
  );
}

const settle = () => act(async () => {});

describe('VerifyScreen', () => {
  beforeEach(() => {
    verifyEmail.mockReset();
    sessionStorage.clear();
  });
  afterEach(cleanup);

  it('sends one request even when mounted twice, and remembers the token', async () => {
    verifyEmail.mockResolvedValue(null);
    show('#/verify?token=tok1');
    expect(screen.getByText(translate('auth.verify.working'))).toBeTruthy();
    await settle();
    expect(screen.getByText(translate('auth.verify.ok'))).toBeTruthy();
    expect(verifyEmail).toHaveBeenCalledTimes(1);
    expect(sessionStorage.getItem(VERIFIED_TOKENS_KEY)).toBe('tok1');

    // Opened again in this browser session: ok at once, no request.
    cleanup();
    show('#/verify?token=tok1');
    expect(screen.getByText(translate('auth.verify.ok'))).toBeTruthy();
    expect(verifyEmail).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['token_expired', 'auth.verify.expired'],
    ['invalid_token', 'auth.verify.invalid'],
  ] as const)('shows %s as %s', async (code, title) => {
    verifyEmail.mockRejectedValue(apiErrorFrom(400, { error: { code } }));
    show('#/verify?token=tok2');
    await settle();
    expect(screen.getByText(translate(title))).toBeTruthy();
    expect(screen.getByLabelText(translate('auth.resendBox.label'))).toBeTruthy();
    expect(sessionStorage.getItem(VERIFIED_TOKENS_KEY)).toBeNull();
  });

  it('offers Retry without a connection and sends the same token again', async () => {
    verifyEmail.mockRejectedValueOnce(new NetworkError()).mockResolvedValueOnce(null);
    show('#/verify?token=tok3');
    await settle();
    expect(screen.getByText(translate('auth.verify.network'))).toBeTruthy();
    await act(async () =>
      fireEvent.click(screen.getByRole('button', { name: translate('common.retry') })),
    );
    expect(screen.getByText(translate('auth.verify.ok'))).toBeTruthy();
    expect(verifyEmail.mock.calls).toEqual([['tok3'], ['tok3']]);
  });

  it('treats a link without a token as invalid without asking the server', () => {
    show('#/verify');
    expect(screen.getByText(translate('auth.verify.missingDesc'))).toBeTruthy();
    expect(verifyEmail).not.toHaveBeenCalled();
  });
});
