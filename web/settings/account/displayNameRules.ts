// When the display-name form may save, and what it refuses before asking the
// server.
export { DISPLAY_NAME_MAX, nameTooLong } from '../../auth/common/displayNameLimit';

/** Save is offered only for a real change; white space alone is no change. */
export function nameChanged(text: string, current: string | undefined): boolean {
  return text.trim() !== (current ?? '');
}

export function namePlaceholder(email: string | undefined): string {
  const at = (email ?? '').indexOf('@');
  return at >= 0 ? (email ?? '').slice(0, at) : (email ?? '');
}
