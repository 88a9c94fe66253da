// The outbox's sync badge in the sidebar foot: shown while quick notes wait on
// this device; a link to the quick-note screen where the outbox panel lists them.
import { RefreshCw } from 'lucide-react';
import { translate } from '../i18n/core';
import { routeHref } from '../core/router';
import { useStore } from '../core/store';
import { outbox } from './outbox/outbox';
import { syncBadgeLabel } from './outbox/syncBadgeLabel';
import './syncBadge.css';

export function SyncBadge() {
  const state = useStore(outbox);
  const badge = syncBadgeLabel(state);
  if (!badge) return null;
  return (
    <a
      className={`nav-entry sync-badge${badge.failed ? ' sync-badge-failed' : ''}`}
      href={routeHref('/memo')}
      title={translate('shell.sync.title', { count: state.items.length })}
    >
      <RefreshCw size={18} aria-hidden="true" className={state.syncing ? 'spin' : undefined} />
      <span className="nav-label">{badge.label}</span>
    </a>
  );
}
