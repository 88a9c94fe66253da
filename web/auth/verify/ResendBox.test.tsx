import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { startFakeServer, type FakeServer } from '../../core/testing/fakeServer';
import { translate } from '../../i18n/core';
import { ResendBox } from './ResendBox';

let server: FakeServer;
const sent = () => server.requests.filter((r) => r.path === '/auth/resend-verification');

const button = () => screen.getByRole('button') as HTMLButtonElement;
const field = () => screen.getByLabelText(translate('auth.resendBox.label')) as HTMLInputElement;

describe('ResendBox', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    localStorage.setItem('note.lastEmail', 'ann@example.com');
    server = startFakeServer();
  });
  afterEach(() => {
    cleanup();
    server.stop();
    vi.useRealTimers();
    localStorage.clear();
  });

  it('starts from the last e-mail and refuses a malformed one', () => {
    render(<ResendBox />);
    expect(field().value).toBe('ann@example.com');
    fireEvent.change(field(), { target: { value: 'ann@' } });
    expect(button().disabled).toBe(true);
    expect(field().getAttribute('aria-invalid')).toBe('true');
    fireEvent.change(field(), { target: { value: '' } });
    expect(field().getAttribute('aria-invalid')).toBeNull();
  });

  it('counts 60 seconds down after a send and then allows another', async () => {
    server.on('POST /auth/resend-verification', { status: 204 });
    render(<ResendBox />);
    await act(async () => fireEvent.click(button()));
    expect(sent().map((r) => r.json())).toEqual([{ email: 'ann@example.com' }]);
    expect(screen.getByText(translate('auth.resendBox.sent'))).toBeTruthy();
    expect(button().textContent).toBe(translate('auth.resendBox.seconds', { count: 60 }));
    expect(button().disabled).toBe(true);

    act(() => vi.advanceTimersByTime(1000));
    expect(button().textContent).toBe(translate('auth.resendBox.seconds', { count: 59 }));
    // Enter while counting sends nothing.
    fireEvent.submit(field().form!);
    expect(sent()).toHaveLength(1);

    act(() => vi.advanceTimersByTime(59_000));
    expect(button().textContent).toBe(translate('auth.resendBox.submit'));
    expect(button().disabled).toBe(false);
  });

  it('reports a failed send as an alert and starts no countdown', async () => {
    server.on('POST /auth/resend-verification', 'network');
    render(<ResendBox />);
    await act(async () => fireEvent.click(button()));
    expect(screen.getByRole('alert').textContent).toBe(translate('auth.sendFailed'));
    expect(button().disabled).toBe(false);
  });
});
