import { act, renderHook } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { NetworkError } from '../../core/api';
import { useRevokeConfirm } from './useRevokeConfirm';

const item = { id: 't1' };

function setup(revoke: (i: typeof item) => Promise<void>) {
  return renderHook(() => useRevokeConfirm(revoke, (error) => `failed: ${error}`));
}

describe('useRevokeConfirm', () => {
  it('keeps the dialog open with the failure, then closes once the retry succeeds', async () => {
    const revoke = vi
      .fn<(i: typeof item) => Promise<void>>()
      .mockRejectedValueOnce(new NetworkError('offline'))
      .mockResolvedValueOnce();
    const { result } = setup(revoke);
    expect(result.current.dialog.open).toBe(false);

    act(() => result.current.ask(item));
    expect(result.current.dialog).toMatchObject({ open: true, busy: false, error: null });
    expect(result.current.target).toBe(item);

    await act(async () => result.current.dialog.onConfirm());
    expect(revoke).toHaveBeenLastCalledWith(item);
    expect(result.current.dialog).toMatchObject({ open: true, busy: false });
    expect(result.current.dialog.error).toBe('failed: offline');

    await act(async () => result.current.dialog.onConfirm());
    expect(revoke).toHaveBeenCalledTimes(2);
    expect(result.current.dialog).toMatchObject({ open: false, busy: false });
    expect(result.current.target).toBeNull();
  });

  it('sends one request while busy, and asking again clears the last error', async () => {
    let finish: () => void = () => {};
    const revoke = vi.fn(
      () =>
        new Promise<void>((_, reject) => {
          finish = () => reject(new Error('x'));
        }),
    );
    const { result } = setup(revoke);
    act(() => result.current.ask(item));
    act(() => result.current.dialog.onConfirm());
    expect(result.current.dialog.busy).toBe(true);
    act(() => result.current.dialog.onConfirm());
    expect(revoke).toHaveBeenCalledTimes(1);

    await act(async () => finish());
    expect(result.current.dialog.error).not.toBeNull();
    act(() => result.current.dialog.onClose());
    expect(result.current.dialog).toMatchObject({ open: false, error: null });
    act(() => result.current.ask(item));
    expect(result.current.dialog).toMatchObject({ open: true, error: null });
  });
});
