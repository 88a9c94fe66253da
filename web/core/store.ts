// The small-store pattern every shared state of the UI uses: a snapshot that is
// replaced (never mutated) by named functions of the owning module, and
// subscribers that re-read it. Views read stores with `useStore`.
import { useSyncExternalStore } from 'react';

export interface ReadableStore<T> {
  subscribe(listener: () => void): () => void;
  getSnapshot(): T;
}

export interface Store<T> extends ReadableStore<T> {
  set(next: T): void;
  update(change: (current: T) => T): void;
}

export function createStore<T>(initial: T): Store<T> {
  let state = initial;
  const listeners = new Set<() => void>();
  const set = (next: T) => {
    if (Object.is(next, state)) return;
    state = next;
    for (const listener of [...listeners]) listener();
  };
  return {
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    getSnapshot: () => state,
    set,
    update: (change) => set(change(state)),
  };
}

/** Only the read side, for exporting a store whose changes go through named functions. */
export function readOnly<T>(store: ReadableStore<T>): ReadableStore<T> {
  return { subscribe: store.subscribe, getSnapshot: store.getSnapshot };
}

export function useStore<T>(store: ReadableStore<T>): T {
  return useSyncExternalStore(store.subscribe, store.getSnapshot, store.getSnapshot);
}
