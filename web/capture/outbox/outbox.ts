// The outbox of this page: one instance over the browser database, sending
// with the session of the moment. Writers (composer, saving engine) call
// `addToOutbox` and then `flushOutbox`; views read `outbox` with useStore.
import { createNote } from '../../core/api';
import { readOnly } from '../../core/store';
import { baseUrl, cachedUser, token } from '../../core/session';
import { trimTrailingSlashes } from '../../core/serverAddress';
import { createOutbox } from './createOutbox';
import { indexedDbOutbox } from './outboxDatabase';
import {
  outboxRecord,
  type OutboxOwner,
  type OutboxPayload,
  type OutboxRecord,
} from './outboxRecord';

/** The account now signed in on this page, or null. */
export function currentAccount(): OutboxOwner | null {
  const user = token() ? cachedUser() : null;
  return user?.id ? { base_url: trimTrailingSlashes(baseUrl()), user_id: user.id } : null;
}

const instance = createOutbox({
  db: indexedDbOutbox(),
  send: (note) => createNote(note),
  signedIn: () => token() !== null,
  account: currentAccount,
});

export const outbox = readOnly(instance);

export const reloadOutbox = (): Promise<void> => instance.reload();
export const addToOutbox = (record: OutboxRecord): Promise<void> => instance.add(record);
export const discardOutboxRecord = (clientId: string): Promise<void> => instance.discard(clientId);
export const retryOutboxRecord = (clientId: string): Promise<void> => instance.retry(clientId);
export const flushMemoOutbox = (): Promise<void> => instance.flush();
export const onOutboxSent = (callback: () => void): void => instance.onSent(callback);
export const startMemoOutbox = (): void => instance.start();

/**
 * Queues a note whose create failed without an answer (or with a server
 * error) under the client id that attempt sent, and starts a flush.
 */
export async function queueInOutbox(payload: OutboxPayload, clientId: string): Promise<void> {
  await addToOutbox(outboxRecord(payload, clientId));
  void flushMemoOutbox().catch(() => {});
}
