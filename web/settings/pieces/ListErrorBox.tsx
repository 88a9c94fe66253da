import { AlertCircle, RefreshCw } from 'lucide-react';
import type { ReactNode } from 'react';
import { translate } from '../../i18n/core';
import './pieces.css';

interface ListErrorBoxProps {
  title: ReactNode;
  error: ReactNode;
  onRetry: () => void;
}

// Stands in for a settings list that failed to load.
export function ListErrorBox({ title, error, onRetry }: ListErrorBoxProps) {
  return (
    <div className="list-error" role="alert">
      <AlertCircle className="list-error__icon" size={20} aria-hidden="true" />
      <div className="list-error__text">
        <strong>{title}</strong>
        <span className="list-error__detail">{error}</span>
      </div>
      <button type="button" className="button button-small" onClick={onRetry}>
        <RefreshCw size={14} aria-hidden="true" />
        {translate('common.retry')}
      </button>
    </div>
  );
}
