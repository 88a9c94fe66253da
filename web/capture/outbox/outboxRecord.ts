// What one queued note looks like, in the browser database and in the view.
import type { NewNote } from '../../core/api';

/** The body of the create request without its `client_id`. */
export type OutboxPayload = Omit<NewNote, 'client_id'>;

/** The account a record was written under; it is sent only while that account is signed in. */
export interface OutboxOwner {
  base_url: string;
  user_id: string;
}

export interface OutboxRecord {
  client_id: string;
  /** ISO 8601 UTC with milliseconds; orders the queue. */
  created_at: string;
  payload: OutboxPayload;
  /** Present while the server has refused the record. */
  error?: string;
  error_code?: string;
  error_status?: number;
  /** Absent on records written by older versions: those go with any account. */
  owner?: OutboxOwner;
}

export interface OutboxState {
  /** Every record of this device, oldest first. */
  items: readonly OutboxRecord[];
  /** A flush is sending. */
  syncing: boolean;
}

export function isRefused(record: OutboxRecord): boolean {
  return record.error !== undefined;
}

export function sameOwner(a: OutboxOwner, b: OutboxOwner | null): boolean {
  return b !== null && a.base_url === b.base_url && a.user_id === b.user_id;
}

/** A new waiting record for `payload`, queued now. */
export function outboxRecord(
  payload: OutboxPayload,
  clientId: string,
  now: Date = new Date(),
  owner?: OutboxOwner | null,
): OutboxRecord {
  return {
    client_id: clientId,
    created_at: now.toISOString(),
    payload,
    ...(owner ? { owner } : {}),
  };
}
