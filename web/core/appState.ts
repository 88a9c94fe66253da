// Whether the frame shows the application or sign-in, and whether sign-in
// says the session expired.
import { createStore, readOnly } from './store';
import { token } from './session';

export interface AppState {
  signedIn: boolean;
  expired: boolean;
}

const store = createStore<AppState>({ signedIn: token() !== null, expired: false });

export const appState = readOnly(store);

/**
 * Re-reads the stored session at start-up, after the single-sign-on hand-over
 * may have saved one (this module is evaluated before that runs).
 */
export function initAppState(): void {
  store.set({ signedIn: token() !== null, expired: false });
}

export function markSignedIn(): void {
  store.set({ signedIn: true, expired: false });
}

/** After a 401: tolerates repeated calls from requests failing together. */
export function markExpired(): void {
  if (!store.getSnapshot().signedIn && store.getSnapshot().expired) return;
  store.set({ signedIn: false, expired: true });
}

export function markSignedOut(): void {
  store.set({ signedIn: false, expired: false });
}
