import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { HostKind } from '../core/platform';
import { translate } from '../i18n/core';
import { DesktopRestartBanner } from './DesktopRestartBanner';
import {
  NOTICE_DELAY_MS,
  SHELL_POLL_EVERY_MS,
  SHELL_POLL_FIRST_MS,
  UpdateBanner,
} from './UpdateBanner';
import type { UpdateNotice } from './updateCheck';

const notice: UpdateNotice = { kind: 'desktop', current: '0.6.0', latest: '0.6.1', notes: [] };

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  localStorage.clear();
});

async function advance(ms: number) {
  await act(async () => {
    await vi.advanceTimersByTimeAsync(ms);
  });
}

function show(kind: HostKind, answer: UpdateNotice | null, parked: string | null) {
  const shellStatus = vi.fn(async () => parked);
  render(
    <UpdateBanner
      hostKind={() => kind}
      checkNotice={async () => (kind ? answer : null)}
      shellStatus={shellStatus}
    />,
  );
  return shellStatus;
}

const restartTitle = (v: string) => translate('update.desktop.title', { version: v });
const noticeTitle = (v: string) => translate('update.banner.title', { version: v });

describe('UpdateBanner', () => {
  it('in a browser shows nothing and never asks the shell', async () => {
    const shellStatus = show(null, notice, '0.7.0');
    await advance(SHELL_POLL_FIRST_MS + 1);
    expect(screen.queryByRole('status')).toBeNull();
    expect(shellStatus).not.toHaveBeenCalled();
  });

  it('in the shell offers the download once the manifest names a newer release', async () => {
    show('desktop', notice, null);
    await advance(NOTICE_DELAY_MS - 1);
    expect(screen.queryByText(noticeTitle('0.6.1'))).toBeNull();
    await advance(1);
    expect(screen.getByText(noticeTitle('0.6.1'))).toBeTruthy();
    expect(screen.getByRole('link', { name: translate('update.goDownload') })).toBeTruthy();
  });

  it('in the shell a parked update replaces the notice from the first poll on', async () => {
    const shellStatus = show('desktop', notice, '0.7.0');
    await advance(NOTICE_DELAY_MS);
    expect(screen.getByText(noticeTitle('0.6.1'))).toBeTruthy();
    await advance(SHELL_POLL_FIRST_MS);
    expect(screen.getByText(restartTitle('0.7.0'))).toBeTruthy();
    expect(screen.queryByText(noticeTitle('0.6.1'))).toBeNull();
    await advance(SHELL_POLL_EVERY_MS);
    expect(shellStatus).toHaveBeenCalledTimes(2);
  });

  it('a dismissal hides the notice and is kept for that version', async () => {
    show('desktop', notice, null);
    await advance(NOTICE_DELAY_MS);
    fireEvent.click(screen.getByRole('button', { name: translate('update.banner.dismissLabel') }));
    expect(screen.queryByRole('status')).toBeNull();
    expect(localStorage.getItem('note.updateDismissed.0.6.1')).toBe('1');
  });
});

describe('DesktopRestartBanner', () => {
  it('saves the open notes before it restarts, and shows a refused restart', async () => {
    const order: string[] = [];
    render(
      <DesktopRestartBanner
        version="0.7.0"
        onLater={() => {}}
        saveNotes={async () => {
          order.push('save');
        }}
        install={async () => {
          order.push('install');
          throw new Error('installer missing');
        }}
      />,
    );
    await act(async () => {
      fireEvent.click(screen.getByRole('button', { name: translate('update.desktop.restart') }));
      await vi.runAllTimersAsync();
    });
    expect(order).toEqual(['save', 'install']);
    expect(screen.getByText(translate('update.desktop.failed'))).toBeTruthy();
    expect(
      (
        screen.getByRole('button', {
          name: translate('update.desktop.restart'),
        }) as HTMLButtonElement
      ).disabled,
    ).toBe(false);
  });
});
