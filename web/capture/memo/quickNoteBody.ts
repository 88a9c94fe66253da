// The body of a quick note's create request, and which failures send a
// text-only quick note to the outbox instead.
import { ApiError, NetworkError, type NewNote } from '../../core/api';
import { translate } from '../../i18n/core';
import type { OutboxPayload } from '../outbox/outboxRecord';

export interface QuickNoteInput {
  text: string;
  tags: readonly string[];
  imageCount: number;
  device: string;
}

/** Without `client_id`: the attempt adds it, the outbox keeps it beside the payload. */
export function quickNoteBody({ text, tags, imageCount, device }: QuickNoteInput): OutboxPayload {
  const body_md = text.trim();
  return {
    kind: 'memo',
    ...(body_md === '' && imageCount > 0
      ? { title: translate('memo.imagesTitle', { count: imageCount }) }
      : {}),
    body_md,
    tags: [...tags],
    status: 'inbox',
    source: { app: 'manual', device },
  };
}

export function withClientId(body: OutboxPayload, clientId: string): NewNote {
  return { ...body, client_id: clientId };
}

/** No answer at all, or the server's own failure: worth keeping for later. */
export function goesToOutbox(error: unknown): boolean {
  return error instanceof NetworkError || (error instanceof ApiError && error.status >= 500);
}

export function isSignedOutError(error: unknown): boolean {
  return error instanceof ApiError && error.status === 401;
}
