// When the display-name form may save, and what it refuses before asking the
// server.
export const DISPLAY_NAME_MAX = 50;

/** Save is offered only for a real change; white space alone is no change. */
export function nameChanged(text: string, current: string | undefined): boolean {
  return text.trim() !== (current ?? '');
}

/** Counted in code points, as the server counts, so an emoji is one character. */
export function nameTooLong(text: string): boolean {
  return [...text.trim()].length > DISPLAY_NAME_MAX;
}

export function namePlaceholder(email: string | undefined): string {
  const at = (email ?? '').indexOf('@');
  return at >= 0 ? (email ?? '').slice(0, at) : (email ?? '');
}
