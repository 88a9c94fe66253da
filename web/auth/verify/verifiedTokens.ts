// Verification tokens this browser session has already verified. The server
// accepts each token once, so without this list reopening the same mail link
// (a reload, a second click) would claim the link is invalid.
export const VERIFIED_TOKENS_KEY = 'note.verifiedTokens';
const KEEP = 10;

function storage(): Storage | null {
  try {
    return window.sessionStorage;
  } catch {
    // Storage can be switched off; then nothing is remembered.
    return null;
  }
}

export function readVerifiedTokens(store: Storage | null = storage()): string[] {
  let raw: string | null = null;
  try {
    raw = store?.getItem(VERIFIED_TOKENS_KEY) ?? null;
  } catch {
    raw = null;
  }
  return raw ? raw.split(' ').filter((t) => t !== '') : [];
}

export function isTokenVerified(token: string, store: Storage | null = storage()): boolean {
  return token !== '' && readVerifiedTokens(store).includes(token);
}

export function rememberVerifiedToken(token: string, store: Storage | null = storage()): void {
  // The list is space-separated, so a token holding white space would be read
  // back as several tokens and make unrelated links look verified.
  if (token === '' || /\s/.test(token) || !store) return;
  const earlier = readVerifiedTokens(store).filter((t) => t !== token);
  const kept = [...earlier.slice(-(KEEP - 1)), token];
  try {
    store.setItem(VERIFIED_TOKENS_KEY, kept.join(' '));
  } catch {
    // Full or blocked storage: the link simply shows "invalid" on a reload.
  }
}
