// The shell has downloaded and verified a newer package: offer the restart
// that installs it. The restart ends the process at once, so the open notes
// save what is still waiting for its autosave first.
import { useState } from 'react';
import { LoaderCircle, X } from 'lucide-react';
import { translate } from '../i18n/core';
import { saveOpenNotes } from '../notes/saving/openSavers';
import { installShellUpdate } from './shellUpdate';

export interface DesktopRestartBannerProps {
  version: string;
  onLater: () => void;
  /** For tests: what saves the open notes, and what restarts. */
  saveNotes?: () => Promise<void>;
  install?: () => Promise<void>;
}

export function DesktopRestartBanner({
  version,
  onLater,
  saveNotes = () => saveOpenNotes(),
  install = installShellUpdate,
}: DesktopRestartBannerProps) {
  const [busy, setBusy] = useState(false);
  const [failed, setFailed] = useState(false);

  const restart = async () => {
    setFailed(false);
    setBusy(true);
    try {
      await saveNotes().catch(() => {});
      await install();
    } catch {
      setFailed(true);
      setBusy(false);
    }
  };

  return (
    <aside className="update-banner" role="status" aria-label={translate('update.banner.label')}>
      <div className="update-banner__text">
        <p className="update-banner__title">{translate('update.desktop.title', { version })}</p>
        <p className={failed ? 'update-banner__sub update-banner__error' : 'update-banner__sub'}>
          {translate(failed ? 'update.desktop.failed' : 'update.desktop.sub')}
        </p>
      </div>
      <button
        type="button"
        className="button button-primary"
        disabled={busy}
        aria-busy={busy || undefined}
        onClick={() => void restart()}
      >
        {busy && <LoaderCircle size={16} className="spin" aria-hidden="true" />}
        {translate('update.desktop.restart')}
      </button>
      <button
        type="button"
        className="icon-button"
        aria-label={translate('update.desktop.later')}
        title={translate('update.desktop.later')}
        onClick={onLater}
      >
        <X size={16} aria-hidden="true" />
      </button>
    </aside>
  );
}
