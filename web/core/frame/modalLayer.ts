// The modal dialogs open right now, in the order they were opened. A modal
// <dialog> sits in the browser's top layer and makes everything outside it
// inert, so anything that must stay visible and usable above dialogs (the
// toast region) is rendered inside the topmost one.
import { createStore, readOnly } from '../store';

const store = createStore<readonly HTMLDialogElement[]>([]);
export const openModals = readOnly(store);

export function modalOpened(dialog: HTMLDialogElement): void {
  store.update((list) => [...list.filter((d) => d !== dialog), dialog]);
}

export function modalClosed(dialog: HTMLDialogElement): void {
  store.update((list) => (list.includes(dialog) ? list.filter((d) => d !== dialog) : list));
}

/** The element the toast region belongs in: the topmost modal, else the page. */
export function topLayerHost(list: readonly HTMLDialogElement[]): HTMLElement | null {
  return list.at(-1) ?? null;
}
