// The state of a list that has no rows to show: the load error with Retry,
// the loading skeleton, or the empty content.
import type { ReactNode } from 'react';
import { translate } from '../../i18n/core';
import { SkeletonLines } from './SkeletonLines';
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
  if (loading) return <SkeletonLines widths={SKELETON_ROWS} withShortLine />;
  return <>{empty}</>;
}
