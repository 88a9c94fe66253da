// What the sync badge says: syncing beats refused beats waiting.
import { translate } from '../../i18n/core';
import { isRefused, type OutboxState } from './outboxRecord';

export function syncBadgeLabel(state: OutboxState): { label: string; failed: boolean } | null {
  const count = state.items.length;
  if (count === 0) return null;
  if (state.syncing) return { label: translate('shell.sync.syncing', { count }), failed: false };
  const refused = state.items.filter(isRefused).length;
  if (refused > 0)
    return { label: translate('shell.sync.failed', { count: refused }), failed: true };
  return { label: translate('shell.sync.pending', { count }), failed: false };
}
