// Shared items waiting to be saved (filled by share intake; empty until then).
import { createStore, readOnly } from '../core/store';

const store = createStore<{ count: number }>({ count: 0 });

export const pendingShares = readOnly(store);

export function setPendingShareCount(count: number): void {
  store.update((v) => (v.count === count ? v : { count }));
}

/** Starts the native share receiver; it acts only in the mobile app. */
export function startShareReceiver(onShared: () => void): void {
  void onShared;
}
