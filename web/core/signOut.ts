// Sign-out, from the account settings, and the local variant used after a
// password reset.
import { logout } from './api';
import { markSignedOut } from './appState';
import { navigate } from './router';
import { clearSession } from './session';
import { resetPersonalTheme } from '../theme/runtime';

export const SSO_MANUAL_KEY = 'note.sso.manual';

export function signOutLocally(): void {
  clearSession();
  resetPersonalTheme();
  markSignedOut();
}

export function signOut(): void {
  // Sent before the token is cleared; the answer does not matter.
  logout().catch(() => {});
  signOutLocally();
  try {
    window.sessionStorage.setItem(SSO_MANUAL_KEY, '1');
  } catch {
    /* without session storage single sign-on may start again by itself */
  }
  navigate('/login', true);
}
