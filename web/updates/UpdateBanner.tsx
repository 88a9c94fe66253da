// The slim banner above every top-level screen. In the desktop shell a package
// the shell already downloaded wins (restart to install); otherwise a newer
// release in the manifest offers the download page. A plain browser hosts no
// app to update and never shows one.
import { useEffect, useState, type MouseEvent } from 'react';
import { X } from 'lucide-react';
import { hostKind as currentHostKind, openExternal, type HostKind } from '../core/platform';
import { absoluteDownloadPageUrl } from '../core/productPages';
import { translate } from '../i18n/core';
import { BundleBar } from './BundleBar';
import { DesktopRestartBanner } from './DesktopRestartBanner';
import { dismissUpdate } from './dismissals';
import { shellUpdateStatus } from './shellUpdate';
import type { UpdateNotice } from './updateCheck';
import './updateBanner.css';

export const NOTICE_DELAY_MS = 1500;
export const SHELL_POLL_FIRST_MS = 15_000;
export const SHELL_POLL_EVERY_MS = 1_800_000;

export interface UpdateBannerProps {
  /** For tests: the host and the two sources. */
  hostKind?: () => HostKind;
  checkNotice?: () => Promise<UpdateNotice | null>;
  shellStatus?: () => Promise<string | null>;
}

export function UpdateBanner({
  hostKind = currentHostKind,
  // The manifest check waits its delay anyway, so its code loads then.
  checkNotice = () => import('./updateCheck').then((m) => m.checkForUpdateNotice()),
  shellStatus = shellUpdateStatus,
}: UpdateBannerProps = {}) {
  const [notice, setNotice] = useState<UpdateNotice | null>(null);
  const [parked, setParked] = useState<string | null>(null);
  const [restartLater, setRestartLater] = useState(false);
  const [dismissed, setDismissed] = useState(false);
  const kind = hostKind();

  useEffect(() => {
    let alive = true;
    const timer = setTimeout(() => {
      void checkNotice().then((answer) => {
        if (alive) setNotice(answer);
      });
    }, NOTICE_DELAY_MS);
    return () => {
      alive = false;
      clearTimeout(timer);
    };
    // Once per mounting.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  useEffect(() => {
    if (kind !== 'desktop') return;
    let alive = true;
    let timer: ReturnType<typeof setTimeout>;
    const poll = (delay: number) => {
      timer = setTimeout(() => {
        void shellStatus().then((version) => {
          if (!alive) return;
          setParked(version);
          poll(SHELL_POLL_EVERY_MS);
        });
      }, delay);
    };
    poll(SHELL_POLL_FIRST_MS);
    return () => {
      alive = false;
      clearTimeout(timer);
    };
    // Once per mounting.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [kind]);

  if (parked) {
    return restartLater ? null : (
      <DesktopRestartBanner version={parked} onLater={() => setRestartLater(true)} />
    );
  }
  if (!notice) return <BundleBar />;
  if (dismissed) return null;

  const openDownloads = (event: MouseEvent<HTMLAnchorElement>) => {
    if (kind !== 'desktop') return;
    event.preventDefault();
    void openExternal('desktop', absoluteDownloadPageUrl());
  };
  const firstNote = notice.notes[0];

  return (
    <aside className="update-banner" role="status" aria-label={translate('update.banner.label')}>
      <div className="update-banner__text">
        <p className="update-banner__title">
          {translate('update.banner.title', { version: notice.latest })}
        </p>
        <p className="update-banner__sub">
          {firstNote
            ? translate('update.banner.currentWithNote', {
                current: notice.current,
                note: firstNote,
              })
            : translate('update.banner.current', { current: notice.current })}
        </p>
      </div>
      <a
        className="button button-primary"
        href={absoluteDownloadPageUrl()}
        target="_blank"
        rel="noopener noreferrer"
        onClick={openDownloads}
      >
        {translate('update.goDownload')}
      </a>
      <button
        type="button"
        className="icon-button"
        aria-label={translate('update.banner.dismissLabel')}
        title={translate('update.banner.dismiss')}
        onClick={() => {
          dismissUpdate(notice.latest);
          setDismissed(true);
        }}
      >
        <X size={16} aria-hidden="true" />
      </button>
    </aside>
  );
}
