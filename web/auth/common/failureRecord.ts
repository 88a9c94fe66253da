// A failed request kept as data, so the screen can show its message again after
// a reload in another language: the message itself is already translated and
// would come back in the old language.
import { ApiError, apiErrorFrom, NetworkError } from '../../core/api';

export type FailureRecord =
  { kind: 'api'; status: number; body: unknown } | { kind: 'network' } | { kind: 'other' };

export function recordFailure(error: unknown): FailureRecord {
  if (error instanceof ApiError) return { kind: 'api', status: error.status, body: error.body };
  if (error instanceof NetworkError) return { kind: 'network' };
  return { kind: 'other' };
}

/** The failure again, its message in the page's language. */
export function reviveFailure(record: FailureRecord): unknown {
  if (record.kind === 'api') return apiErrorFrom(record.status, record.body);
  if (record.kind === 'network') return new NetworkError();
  return new Error('failed');
}

export function isFailureRecord(value: unknown): value is FailureRecord {
  if (!value || typeof value !== 'object') return false;
  const kind = (value as { kind?: unknown }).kind;
  if (kind === 'api') return typeof (value as { status?: unknown }).status === 'number';
  return kind === 'network' || kind === 'other';
}
