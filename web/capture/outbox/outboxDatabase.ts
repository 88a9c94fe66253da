// The browser database that keeps the outbox across reloads and restarts:
// "note-web" version 1 with the one store "outbox" keyed by client_id. Every
// operation opens the database, runs one transaction and closes it again, so
// no connection blocks another tab's upgrade.
import type { OutboxRecord } from './outboxRecord';

export const OUTBOX_DB_NAME = 'note-web';
export const OUTBOX_DB_VERSION = 1;
export const OUTBOX_STORE = 'outbox';

export interface OutboxDatabase {
  readAll(): Promise<OutboxRecord[]>;
  /** Inserts or replaces by client_id. */
  put(record: OutboxRecord): Promise<void>;
  remove(clientId: string): Promise<void>;
}

function open(factory: IDBFactory): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    let request: IDBOpenDBRequest;
    try {
      request = factory.open(OUTBOX_DB_NAME, OUTBOX_DB_VERSION);
    } catch (error) {
      reject(error instanceof Error ? error : new Error(String(error)));
      return;
    }
    request.onupgradeneeded = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains(OUTBOX_STORE))
        db.createObjectStore(OUTBOX_STORE, { keyPath: 'client_id' });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error('indexedDB open failed'));
    request.onblocked = () => reject(new Error('indexedDB open blocked'));
  });
}

async function run<T>(
  factory: IDBFactory,
  mode: IDBTransactionMode,
  action: (store: IDBObjectStore) => IDBRequest<T>,
): Promise<T> {
  const db = await open(factory);
  return new Promise<T>((resolve, reject) => {
    let request: IDBRequest<T>;
    try {
      const tx = db.transaction(OUTBOX_STORE, mode);
      request = action(tx.objectStore(OUTBOX_STORE));
      tx.oncomplete = () => {
        db.close();
        resolve(request.result);
      };
      const fail = () => {
        db.close();
        reject(tx.error ?? request.error ?? new Error('indexedDB transaction failed'));
      };
      tx.onerror = fail;
      tx.onabort = fail;
    } catch (error) {
      db.close();
      reject(error instanceof Error ? error : new Error(String(error)));
    }
  });
}

export function indexedDbOutbox(factory?: IDBFactory): OutboxDatabase {
  // Looked up per call: a page without IndexedDB (some private modes) fails
  // each operation instead of failing at import.
  const idb = () => {
    const found = factory ?? globalThis.indexedDB;
    if (!found) throw new Error('indexedDB unavailable');
    return found;
  };
  return {
    readAll: async () => (await run(idb(), 'readonly', (s) => s.getAll())) as OutboxRecord[],
    put: async (record) => {
      await run(idb(), 'readwrite', (s) => s.put(record));
    },
    remove: async (clientId) => {
      await run(idb(), 'readwrite', (s) => s.delete(clientId));
    },
  };
}
