import type { InboxSummary } from '../../notes/workspace';

/** The inbox count as shown, or null when there is nothing to show. */
export function inboxBadge(inbox: InboxSummary | null): string | null {
  if (!inbox) return null;
  if (inbox.more || inbox.count > 99) return '99+';
  return inbox.count > 0 ? String(inbox.count) : null;
}

export function isApplePlatform(text: string = navigator.userAgent): boolean {
  return /Mac|iPhone|iPad/.test(text);
}

export function searchKeyHint(text?: string): string {
  return isApplePlatform(text) ? '⌘K' : 'Ctrl K';
}
