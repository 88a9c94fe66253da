// Tabs of the same origin share one stored session. A sign-out in one tab must
// end the session in the others at once (not at their next request, which
// would then claim the session expired), and a sign-in elsewhere means this
// tab's in-memory state belongs to another session.
import { appState } from './appState';
import { token } from './session';
import { isLocalStorageArea, LOCAL_KEYS } from './storage';

export interface SessionChangeHandlers {
  /** Another tab signed out or its session was cleared. */
  signedOutElsewhere: () => void;
  /** Another tab stored a different session. */
  signedInElsewhere: () => void;
}

/** Decides what a storage event means for this tab; exported for the tests. */
export function sessionChange(
  event: Pick<StorageEvent, 'key' | 'oldValue' | 'newValue'>,
  signedInHere: boolean,
  storedToken: string | null,
): 'signedOut' | 'signedIn' | null {
  // A null key is a clear() of the whole storage.
  if (event.key !== null && event.key !== LOCAL_KEYS.token) return null;
  if (event.key !== null && event.oldValue === event.newValue) return null;
  if (!storedToken) return signedInHere ? 'signedOut' : null;
  return 'signedIn';
}

export function followSessionAcrossTabs(handlers: SessionChangeHandlers): () => void {
  const onStorage = (event: StorageEvent) => {
    if (event.storageArea && !isLocalStorageArea(event.storageArea)) return;
    const change = sessionChange(event, appState.getSnapshot().signedIn, token());
    if (change === 'signedOut') handlers.signedOutElsewhere();
    if (change === 'signedIn') handlers.signedInElsewhere();
  };
  window.addEventListener('storage', onStorage);
  return () => window.removeEventListener('storage', onStorage);
}
