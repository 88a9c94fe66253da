import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { StrictMode } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { parseRoute } from '../../core/router';
import { startFakeServer, type FakeReply, type FakeServer } from '../../core/testing/fakeServer';
import { translate } from '../../i18n/core';
import VerifyScreen from './VerifyScreen';
import { VERIFIED_TOKENS_KEY } from './verifiedTokens';

let server: FakeServer;
/** The tokens sent to the server, in order. */
const sentTokens = () =>
  server.requests.filter((r) => r.path === '/auth/verify-email').map((r) => r.json());
const answer = (...replies: FakeReply[]) =>
  server.on('POST /auth/verify-email', () => replies.shift() ?? { status: 204 });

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
    server = startFakeServer();
    sessionStorage.clear();
  });
  afterEach(() => {
    cleanup();
    server.stop();
  });

  it('sends one request even when mounted twice, and remembers the token', async () => {
    answer({ status: 204 });
    show('#/verify?token=tok1');
    expect(screen.getByText(translate('auth.verify.working'))).toBeTruthy();
    await settle();
    expect(screen.getByText(translate('auth.verify.ok'))).toBeTruthy();
    expect(sentTokens()).toHaveLength(1);
    expect(sessionStorage.getItem(VERIFIED_TOKENS_KEY)).toBe('tok1');

    // Opened again in this browser session: ok at once, no request.
    cleanup();
    show('#/verify?token=tok1');
    expect(screen.getByText(translate('auth.verify.ok'))).toBeTruthy();
    expect(sentTokens()).toHaveLength(1);
  });

  it.each([
    ['token_expired', 'auth.verify.expired'],
    ['invalid_token', 'auth.verify.invalid'],
  ] as const)('shows %s as %s', async (code, title) => {
    answer({ status: 400, body: { error: { code } } });
    show('#/verify?token=tok2');
    await settle();
    expect(screen.getByText(translate(title))).toBeTruthy();
    expect(screen.getByLabelText(translate('auth.resendBox.label'))).toBeTruthy();
    expect(sessionStorage.getItem(VERIFIED_TOKENS_KEY)).toBeNull();
  });

  it('offers Retry without a connection and sends the same token again', async () => {
    answer('network', { status: 204 });
    show('#/verify?token=tok3');
    await settle();
    expect(screen.getByText(translate('auth.verify.network'))).toBeTruthy();
    await act(async () =>
      fireEvent.click(screen.getByRole('button', { name: translate('common.retry') })),
    );
    expect(screen.getByText(translate('auth.verify.ok'))).toBeTruthy();
    expect(sentTokens()).toEqual([{ token: 'tok3' }, { token: 'tok3' }]);
  });

  it('treats a link without a token as invalid without asking the server', () => {
    show('#/verify');
    expect(screen.getByText(translate('auth.verify.missingDesc'))).toBeTruthy();
    expect(sentTokens()).toEqual([]);
  });
});
