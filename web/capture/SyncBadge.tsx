// The outbox's sync badge in the sidebar foot; it shows nothing until the
// outbox exists.
export function SyncBadge() {
  return null;
}
