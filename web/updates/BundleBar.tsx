// The mobile app's bar for a downloaded web bundle; never shown elsewhere.
import { useState } from 'react';
import { X } from 'lucide-react';
import { useStore } from '../core/store';
import { translate } from '../i18n/core';
import { applyPendingBundle, pendingBundle } from './bundleUpdates';

export function BundleBar() {
  const id = useStore(pendingBundle);
  const [putOff, setPutOff] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  if (!id || putOff === id) return null;
  return (
    <aside className="update-banner" role="status" aria-label={translate('update.bundleBar.label')}>
      <div className="update-banner__text">
        <p className="update-banner__title">{translate('update.bundleBar.title')}</p>
        <p className="update-banner__sub">{translate('update.bundleBar.sub')}</p>
      </div>
      <button
        type="button"
        className="button button-primary"
        disabled={busy}
        onClick={() => {
          setBusy(true);
          applyPendingBundle().catch(() => setBusy(false));
        }}
      >
        {translate('update.bundleBar.now')}
      </button>
      <button
        type="button"
        className="icon-button"
        aria-label={translate('update.bundleBar.later')}
        title={translate('update.bundleBar.later')}
        onClick={() => setPutOff(id)}
      >
        <X size={16} aria-hidden="true" />
      </button>
    </aside>
  );
}
