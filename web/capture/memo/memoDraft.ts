// The text and tags of a quick note whose send met an ended session: kept in
// this tab's session storage (never in the outbox: it may belong to another
// account than the one signing in next) and put back on the quick-note
// screen for the same account.
import { SESSION_KEYS, sessionStore } from '../../core/storage';

export interface MemoDraft {
  owner: string;
  text: string;
  tags: string[];
}

export function keepMemoDraft(draft: MemoDraft): boolean {
  return sessionStore.setJson(SESSION_KEYS.memoDraft, draft);
}

export function forgetMemoDraft(): void {
  sessionStore.remove(SESSION_KEYS.memoDraft);
}

/** The draft of `owner`, removed from storage as it is taken; null for none or another owner's. */
export function takeMemoDraft(owner: string): MemoDraft | null {
  const value = sessionStore.getJson(SESSION_KEYS.memoDraft) as Partial<MemoDraft> | null;
  if (!value || typeof value !== 'object' || value.owner !== owner) return null;
  const text = typeof value.text === 'string' ? value.text : '';
  const tags = Array.isArray(value.tags) ? value.tags.filter((t) => typeof t === 'string') : [];
  forgetMemoDraft();
  return text || tags.length ? { owner, text, tags } : null;
}
