// The account tab's image storage: asked afresh each time the tab opens.
import { useCallback, useEffect, useState } from 'react';
import { errorMessage, myStorage, type StorageUsage } from '../../core/api';
import { translate } from '../../i18n/core';
import { StorageMeter } from './StorageMeter';

type Load =
  { state: 'loading' } | { state: 'failed'; error: string } | { state: 'ok'; usage: StorageUsage };

export function ImageStorageView() {
  const [load, setLoad] = useState<Load>({ state: 'loading' });
  const [attempt, setAttempt] = useState(0);

  useEffect(() => {
    // An answer arriving after the tab was left (or after a retry) is dropped.
    let live = true;
    setLoad({ state: 'loading' });
    myStorage().then(
      (usage) => live && setLoad({ state: 'ok', usage }),
      (error: unknown) => live && setLoad({ state: 'failed', error: errorMessage(error) }),
    );
    return () => {
      live = false;
    };
  }, [attempt]);

  const retry = useCallback(() => setAttempt((n) => n + 1), []);

  if (load.state === 'loading') {
    return (
      <div
        className="skeleton-bar storage-skeleton"
        role="progressbar"
        aria-busy="true"
        aria-label={translate('common.loading')}
      />
    );
  }
  if (load.state === 'failed') {
    return (
      <p className="storage-error">
        <span role="alert">{translate('settings.loadFailedWith', { error: load.error })}</span>{' '}
        <button type="button" className="link-button" onClick={retry}>
          {translate('common.retry')}
        </button>
      </p>
    );
  }
  return <StorageMeter usage={load.usage} kind="images" />;
}
