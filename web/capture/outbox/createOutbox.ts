// The memo outbox: quick notes and rescue copies that could not be created yet,
// kept in the browser database and sent one at a time, in queue order, by a
// single running flush. Built from its dependencies so that tests (and the
// fault-injection run) drive it with a fake database, server and account.
import { ApiError } from '../../core/api/errors';
import { createStore, type ReadableStore } from '../../core/store';
import type { OutboxDatabase } from './outboxDatabase';
import {
  isRefused,
  sameOwner,
  type OutboxOwner,
  type OutboxPayload,
  type OutboxRecord,
  type OutboxState,
} from './outboxRecord';

export const FLUSH_INTERVAL_MS = 30_000;

export interface OutboxDeps {
  db: OutboxDatabase;
  /** POST /notes with the payload plus its client_id. */
  send(note: OutboxPayload & { client_id: string }): Promise<unknown>;
  /** Whether a bearer token is stored; nothing is sent without one. */
  signedIn(): boolean;
  /** The signed-in account, or null when it is not known. */
  account(): OutboxOwner | null;
}

export interface Outbox extends ReadableStore<OutboxState> {
  reload(): Promise<void>;
  /** Stores the record (filling in the signed-in account as its owner), then reloads. */
  add(record: OutboxRecord): Promise<void>;
  discard(clientId: string): Promise<void>;
  retry(clientId: string): Promise<void>;
  /** Sends the waiting records; joins a flush that is already running. */
  flush(): Promise<void>;
  /** The single callback run after a flush that sent at least one record. */
  onSent(callback: () => void): void;
  /** Once per page life: reload, flush, then flush on online, on becoming visible and every 30 s. */
  start(): void;
  /** Removes the listeners and the timer (tests and page-state reloads only). */
  stop(): void;
}

/** Answers that say "later", not "never": the record keeps waiting. */
export function isTransient(status: number): boolean {
  return status === 408 || status === 425 || status === 429 || status >= 500;
}

function byCreatedAt(a: OutboxRecord, b: OutboxRecord): number {
  return a.created_at < b.created_at ? -1 : a.created_at > b.created_at ? 1 : 0;
}

/** Whether the record may go out with the given sign-in. */
export function sendableWith(record: OutboxRecord, account: OutboxOwner | null): boolean {
  return !record.owner || sameOwner(record.owner, account);
}

export function createOutbox(deps: OutboxDeps): Outbox {
  const store = createStore<OutboxState>({ items: [], syncing: false });
  let sentCallback: () => void = () => {};
  let running: Promise<void> | null = null;
  // Set when a record becomes waiting while a flush runs: that flush makes one
  // more pass instead of leaving it for the next trigger.
  let again = false;
  let started = false;
  let cleanup: (() => void) | null = null;

  const reload = async () => {
    const records = await deps.db.readAll();
    store.update((state) => ({ ...state, items: [...records].sort(byCreatedAt) }));
  };

  const setSyncing = (syncing: boolean) => {
    store.update((state) => (state.syncing === syncing ? state : { ...state, syncing }));
  };

  /** One pass over the queue; answers whether it stopped early (nothing more to gain now). */
  const pass = async (): Promise<{ stopped: boolean; sent: number }> => {
    if (!deps.signedIn()) return { stopped: true, sent: 0 };
    try {
      await reload();
    } catch {
      return { stopped: true, sent: 0 };
    }
    const waiting = store
      .getSnapshot()
      .items.filter((r) => !isRefused(r) && sendableWith(r, deps.account()));
    if (waiting.length === 0) return { stopped: false, sent: 0 };
    setSyncing(true);
    let sent = 0;
    let stopped = false;
    for (const record of waiting) {
      // The sign-in may change while the queue is being sent.
      if (!deps.signedIn()) {
        stopped = true;
        break;
      }
      if (!sendableWith(record, deps.account())) continue;
      try {
        await deps.send({ ...record.payload, client_id: record.client_id });
      } catch (error) {
        if (error instanceof ApiError && !isTransient(error.status) && error.status !== 401) {
          const refused: OutboxRecord = {
            ...record,
            error: error.message,
            error_code: error.code,
            error_status: error.status,
          };
          await deps.db.put(refused).catch(() => {});
          continue;
        }
        // No answer, an ended session, a server that is down or busy, or a
        // failure that is no answer at all: the rest waits for the next trigger.
        stopped = true;
        break;
      }
      sent++;
      // When the delete fails the record is sent again later with the same
      // client_id, which the server recognises.
      await deps.db.remove(record.client_id).catch(() => {});
    }
    setSyncing(false);
    await reload().catch(() => {});
    return { stopped, sent };
  };

  const flush = (): Promise<void> => {
    if (running) return running;
    running = (async () => {
      let sent = 0;
      try {
        for (;;) {
          again = false;
          const result = await pass();
          sent += result.sent;
          if (result.stopped || !again) break;
        }
      } finally {
        setSyncing(false);
        running = null;
        again = false;
      }
      if (sent > 0) sentCallback();
    })();
    return running;
  };

  const markChanged = () => {
    if (running) again = true;
  };

  return {
    subscribe: store.subscribe,
    getSnapshot: store.getSnapshot,
    reload,
    async add(record) {
      const owner = record.owner ?? deps.account();
      await deps.db.put(owner ? { ...record, owner } : record);
      markChanged();
      await reload();
    },
    async discard(clientId) {
      await deps.db.remove(clientId);
      await reload();
    },
    async retry(clientId) {
      const record = store.getSnapshot().items.find((r) => r.client_id === clientId);
      if (!record) return;
      const waiting: OutboxRecord = { ...record };
      delete waiting.error;
      delete waiting.error_code;
      delete waiting.error_status;
      await deps.db.put(waiting);
      markChanged();
      await flush();
    },
    flush,
    onSent(callback) {
      sentCallback = callback;
    },
    start() {
      if (started) return;
      started = true;
      void reload()
        .catch(() => {})
        .then(flush)
        .catch(() => {});
      const trigger = () => void flush().catch(() => {});
      const onVisibility = () => {
        if (document.visibilityState === 'visible') trigger();
      };
      window.addEventListener('online', trigger);
      document.addEventListener('visibilitychange', onVisibility);
      const timer = setInterval(trigger, FLUSH_INTERVAL_MS);
      cleanup = () => {
        window.removeEventListener('online', trigger);
        document.removeEventListener('visibilitychange', onVisibility);
        clearInterval(timer);
      };
    },
    stop() {
      cleanup?.();
      cleanup = null;
    },
  };
}
