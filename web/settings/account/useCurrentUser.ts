import { useSyncExternalStore } from 'react';
import type { User } from '../../core/api';
import { cachedUser, subscribeUser } from '../../core/session';

/** The session's user record; re-renders whenever it is replaced. */
export function useCurrentUser(): User | null {
  return useSyncExternalStore(subscribeUser, cachedUser, cachedUser);
}
