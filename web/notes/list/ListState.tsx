// The state of a list that has no rows to show: the load error with Retry,
// the loading skeleton, or the empty content.
import type { ReactNode } from 'react';
import { translate } from '../../i18n/core';
import './list-pieces.css';

export interface ListStateProps {
  error?: string | null;
  onRetry?: () => void;
  loading?: boolean;
  empty?: ReactNode;
}

const SKELETON_ROWS = [72, 58, 66, 48, 62];

export function ListState({ error, onRetry, loading, empty }: ListStateProps) {
  if (error) {
    return (
      <div className="list-error" role="alert">
        <p className="list-error-title">{translate('common.loadFailed')}</p>
        <p className="list-error-text">{error}</p>
        {onRetry && (
          <button type="button" className="button" onClick={onRetry}>
            {translate('common.retry')}
          </button>
        )}
      </div>
    );
  }
  if (loading) {
    return (
      <div
        className="list-skeleton"
        aria-busy="true"
        aria-label={translate('common.loading')}
        role="status"
      >
        {SKELETON_ROWS.map((width, i) => (
          <div key={i} className="list-skeleton-row" aria-hidden="true">
            <span className="skeleton-line" style={{ width: `${width}%` }} />
            <span className="skeleton-line skeleton-line-short" />
          </div>
        ))}
      </div>
    );
  }
  return <>{empty}</>;
}
