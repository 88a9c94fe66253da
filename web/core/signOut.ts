// Sign-out, from the account settings, and the local variant used after a
// password reset.
import { logout } from './api';
import { markSignedOut } from './appState';
import { navigate } from './router';
import { clearSession } from './session';
import { SESSION_KEYS, sessionStore } from './storage';

const steps: (() => void)[] = [];

/**
 * Adds a step every sign-out runs once the session is cleared: the areas'
 * resets (workspace, personal theme), registered by the app root because core
 * does not import the feature folders.
 */
export function onSignOut(step: () => void): void {
  if (!steps.includes(step)) steps.push(step);
}

export function signOutLocally(): void {
  clearSession();
  for (const step of steps) step();
  markSignedOut();
}

export function signOut(): void {
  // Sent before the token is cleared; the answer does not matter.
  logout().catch(() => {});
  signOutElsewhere();
}

/**
 * The sign-out of this tab when another tab of the same session already told
 * the server: the same steps without the request, and without the expiry
 * banner a later 401 would bring.
 */
export function signOutElsewhere(): void {
  signOutLocally();
  // Without session storage single sign-on may start again by itself.
  sessionStore.set(SESSION_KEYS.ssoManual, '1');
  navigate('/login', true);
}
