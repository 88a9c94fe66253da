// Verification tokens this browser session has already verified. The server
// accepts each token once, so without this list reopening the same mail link
// (a reload, a second click) would claim the link is invalid.
import { safeStorage, SESSION_KEYS, sessionStore, type SessionKey } from '../../core/storage';

export const VERIFIED_TOKENS_KEY = SESSION_KEYS.verifiedTokens;
const KEEP = 10;

/** This tab's session storage, or the given area (tests); null: nothing is remembered. */
function areaOf(store: Storage | null | undefined) {
  return store === undefined ? sessionStore : safeStorage<SessionKey>(() => store);
}

export function readVerifiedTokens(store?: Storage | null): string[] {
  const raw = areaOf(store).get(VERIFIED_TOKENS_KEY);
  return raw ? raw.split(' ').filter((t) => t !== '') : [];
}

export function isTokenVerified(token: string, store?: Storage | null): boolean {
  return token !== '' && readVerifiedTokens(store).includes(token);
}

export function rememberVerifiedToken(token: string, store?: Storage | null): void {
  // The list is space-separated, so a token holding white space would be read
  // back as several tokens and make unrelated links look verified.
  if (token === '' || /\s/.test(token)) return;
  const earlier = readVerifiedTokens(store).filter((t) => t !== token);
  const kept = [...earlier.slice(-(KEEP - 1)), token];
  // Full or blocked storage: the link simply shows "invalid" on a reload.
  areaOf(store).set(VERIFIED_TOKENS_KEY, kept.join(' '));
}
