// The toast host's state: at most one toast, hidden by a timer that only
// hides the toast it was started for. Toasts shown while no host is mounted
// (sign-in, account screens) are dropped.
import { currentRoute } from '../router';
import { createStore, readOnly } from '../store';

export interface ToastAction {
  label: string;
  run: () => void;
}

export interface Toast {
  text: string;
  tone?: 'normal' | 'error';
  action?: ToastAction;
}

export interface ShownToast extends Toast {
  id: number;
  /** The route path when it was shown: a screen that moves and then reports keeps its toast. */
  path?: string;
}

export const TOAST_MS = 3500;
export const TOAST_WITH_ACTION_MS = 7000;

const store = createStore<ShownToast | null>(null);
export const toastState = readOnly(store);

let hosts = 0;
let nextId = 1;
let timer: ReturnType<typeof setTimeout> | undefined;

export function showToast(toast: Toast): void {
  if (hosts === 0) return;
  const id = nextId++;
  store.set({ ...toast, id, path: currentRoute().path });
  clearTimeout(timer);
  timer = setTimeout(() => hideToast(id), toast.action ? TOAST_WITH_ACTION_MS : TOAST_MS);
}

/** Hides the given toast (or whichever is shown) if it is still on screen. */
export function hideToast(id?: number): void {
  const current = store.getSnapshot();
  if (current && (id === undefined || current.id === id)) store.set(null);
}

/**
 * A change of the route's path takes away a toast without an action, unless
 * the toast was shown for the new path (an action that navigates and then
 * reports: the location changes at once, its event comes later).
 */
export function routePathChanged(path?: string): void {
  const current = store.getSnapshot();
  if (current && !current.action && (path === undefined || current.path !== path)) store.set(null);
}

export function attachToastHost(): () => void {
  hosts++;
  return () => {
    hosts--;
    if (hosts === 0) hideToast();
  };
}
