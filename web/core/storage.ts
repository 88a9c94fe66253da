// Local and session storage that never throws: storage can be switched off
// (reading `window.localStorage` itself throws), full, or taken away by the
// browser between calls. Every access goes through here, with a typed key.
import type { LocalKey, SessionKey } from './storageKeys';

export type { LocalKey, SessionKey } from './storageKeys';
export { LOCAL_KEYS, SESSION_KEYS, updateDismissedKey } from './storageKeys';

type Area = Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;

export interface SafeStorage<K extends string> {
  /** The stored text, or null when absent or unreadable. */
  get(key: K): string | null;
  /** False when the value could not be stored (full or blocked storage). */
  set(key: K, value: string): boolean;
  remove(key: K): void;
  /** The stored JSON value, or null when absent, unreadable or not JSON. */
  getJson(key: K): unknown;
  setJson(key: K, value: unknown): boolean;
}

/** Wraps a storage area; `area` is asked anew on every access. */
export function safeStorage<K extends string>(area: () => Area | null | undefined): SafeStorage<K> {
  const get = (key: K): string | null => {
    try {
      return area()?.getItem(key) ?? null;
    } catch {
      return null;
    }
  };
  const set = (key: K, value: string): boolean => {
    try {
      const target = area();
      if (!target) return false;
      target.setItem(key, value);
      return true;
    } catch {
      return false;
    }
  };
  return {
    get,
    set,
    remove(key) {
      try {
        area()?.removeItem(key);
      } catch {
        /* blocked storage holds nothing to remove */
      }
    },
    getJson(key) {
      const text = get(key);
      if (text === null) return null;
      try {
        return JSON.parse(text) as unknown;
      } catch {
        return null;
      }
    },
    setJson(key, value) {
      return set(key, JSON.stringify(value));
    },
  };
}

export const localStore: SafeStorage<LocalKey> = safeStorage(() => window.localStorage);

export const sessionStore: SafeStorage<SessionKey> = safeStorage(() => window.sessionStorage);

/** Whether a storage event's area is the local storage (other tabs' changes). */
export function isLocalStorageArea(area: Storage | null): boolean {
  try {
    return area === window.localStorage;
  } catch {
    return false;
  }
}
