// The secret of a token just created. It is shown once, in a dialog that the
// frame keeps open across route changes (Ctrl+K, the quick-note shortcut)
// until the user says it is copied; it lives in memory only and is never
// written anywhere.
import type { CreatedToken } from '../../core/api';
import { onSignOut } from '../../core/signOut';
import { createStore, readOnly } from '../../core/store';

const store = createStore<CreatedToken | null>(null);
export const shownSecret = readOnly(store);

export function showSecret(created: CreatedToken): void {
  store.set(created);
}

export function forgetSecret(): void {
  store.set(null);
}

// The next account must not see it.
onSignOut(forgetSecret);
