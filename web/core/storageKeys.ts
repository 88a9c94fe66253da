// Every key the UI keeps in the browser's storage. All start with "note." so
// they never meet another page's keys on a shared origin; add a new key here
// and read it through core/storage.ts.

/** Local storage: kept across restarts. */
export const LOCAL_KEYS = {
  baseUrl: 'note.baseUrl',
  token: 'note.token',
  scopes: 'note.scopes',
  user: 'note.user',
  lastEmail: 'note.lastEmail',
  lang: 'note.lang',
  /** Open folders of the space trees (a JSON array of folder ids). */
  expanded: 'note.expanded',
  /** Shared items waiting to be saved (a JSON array). */
  pendingShares: 'note.pendingShares',
  /** "light" or "dark"; absent means follow the system. */
  themeMode: 'note.themeMode',
  /** The theme's last generated CSS, read by the first-paint script. */
  themeCss: 'note.theme.css',
  themeLayers: 'note.theme.layers',
  themeChrome: 'note.theme.chrome',
} as const;

const UPDATE_DISMISSED = 'note.updateDismissed.';

export type LocalKey =
  (typeof LOCAL_KEYS)[keyof typeof LOCAL_KEYS] | `${typeof UPDATE_DISMISSED}${string}`;

/** The key marking the update notice of `version` as dismissed on this device. */
export function updateDismissedKey(version: string): LocalKey {
  return `${UPDATE_DISMISSED}${version}`;
}

/** Session storage: this tab only, gone when it closes. */
export const SESSION_KEYS = {
  /** Set by a sign-out: single sign-on must not start again by itself. */
  ssoManual: 'note.sso.manual',
  /** When single sign-on last started by itself (ms since the epoch). */
  ssoAuto: 'note.sso.auto',
  /** E-mail verification tokens already used in this tab. */
  verifiedTokens: 'note.verifiedTokens',
  /**
   * What an account screen had typed and showed when the language changed (the
   * change reloads the page); never a password.
   */
  languageCarry: 'note.langCarry',
  /** A finished account screen's outcome (mail sent, password reset), for a reload. */
  accountOutcome: 'note.accountOutcome',
  /** A quick note's text and tags whose send met an ended session. */
  memoDraft: 'note.memoDraft',
} as const;

export type SessionKey = (typeof SESSION_KEYS)[keyof typeof SESSION_KEYS];
