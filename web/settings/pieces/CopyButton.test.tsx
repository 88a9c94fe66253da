import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { translate } from '../../i18n/core';
import { CopyButton } from './CopyButton';

const writeText = vi.fn<(text: string) => Promise<void>>();

describe('CopyButton', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    writeText.mockReset();
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
  });
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
  });

  it('shows the copied label for 1600 ms, then its label again', async () => {
    writeText.mockResolvedValue();
    render(<CopyButton text="secret-token" />);
    await act(async () => fireEvent.click(screen.getByRole('button')));
    expect(writeText).toHaveBeenCalledWith('secret-token');
    expect(screen.getByRole('button').textContent).toBe(translate('common.copied'));
    act(() => vi.advanceTimersByTime(1599));
    expect(screen.getByRole('button').textContent).toBe(translate('common.copied'));
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByRole('button').textContent).toBe(translate('common.copy'));
  });

  it('keeps the failure label until pressed again', async () => {
    writeText.mockRejectedValueOnce(new Error('denied')).mockResolvedValueOnce();
    render(<CopyButton text="x" label="Copy link" copiedLabel="Link copied" />);
    await act(async () => fireEvent.click(screen.getByRole('button')));
    act(() => vi.advanceTimersByTime(10_000));
    expect(screen.getByRole('button').textContent).toBe(translate('settings.copyFailed'));
    await act(async () => fireEvent.click(screen.getByRole('button')));
    expect(screen.getByRole('button').textContent).toBe('Link copied');
  });
});
