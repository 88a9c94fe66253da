// What the frame shows of the memo outbox (the number of records on this
// device) and the two calls it makes after every sign-in.
import type { ReadableStore } from '../core/store';
import { flushMemoOutbox, onOutboxSent, outbox, startMemoOutbox } from './outbox/outbox';

export interface OutboxView {
  count: number;
}

let last: OutboxView = { count: 0 };

export const outboxView: ReadableStore<OutboxView> = {
  subscribe: outbox.subscribe,
  getSnapshot() {
    const count = outbox.getSnapshot().items.length;
    if (count !== last.count) last = { count };
    return last;
  },
};

/** Starts the outbox (once per page) with the callback run after a flush that sent something. */
export function startOutbox(onSent: () => void): void {
  onOutboxSent(onSent);
  startMemoOutbox();
}

export function flushOutbox(): Promise<void> {
  return flushMemoOutbox().catch(() => {});
}
