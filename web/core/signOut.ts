// Sign-out, from the account settings, and the local variant used after a
// password reset.
import { logout } from './api';
import { markSignedOut } from './appState';
import { navigate } from './router';
import { clearSession } from './session';
import { SESSION_KEYS, sessionStore } from './storage';
import { resetPersonalTheme } from '../theme/runtime';
import { resetWorkspace } from '../notes/workspace';

export function signOutLocally(): void {
  clearSession();
  resetWorkspace();
  resetPersonalTheme();
  markSignedOut();
}

export function signOut(): void {
  // Sent before the token is cleared; the answer does not matter.
  logout().catch(() => {});
  signOutLocally();
  // Without session storage single sign-on may start again by itself.
  sessionStore.set(SESSION_KEYS.ssoManual, '1');
  navigate('/login', true);
}
