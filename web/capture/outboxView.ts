// What the frame shows of the memo outbox: the number of waiting quick notes.
// The outbox fills it; until it exists the count stays 0.
import { createStore, readOnly } from '../core/store';

export interface OutboxView {
  count: number;
}

const store = createStore<OutboxView>({ count: 0 });

export const outboxView = readOnly(store);

export function setOutboxCount(count: number): void {
  store.update((v) => (v.count === count ? v : { ...v, count }));
}

/** Starts the outbox with the callback run after a flush that sent something. */
export function startOutbox(onSent: () => void): void {
  void onSent;
}

export function flushOutbox(): Promise<void> {
  return Promise.resolve();
}
