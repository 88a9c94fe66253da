// A complete note record for unit tests: a filed doc at version 1 with
// nothing attached; tests override what they are about.
import type { Note } from '../api';

export function noteFixture(over: Partial<Note> = {}): Note {
  return {
    id: 'n1',
    kind: 'doc',
    title: '',
    body_md: '',
    tags: [],
    status: 'filed',
    space_id: null,
    parent_id: null,
    version: 1,
    visibility: 'private',
    created_at: '2026-01-01T00:00:00.000Z',
    updated_at: '2026-01-01T00:00:00.000Z',
    excerpt: '',
    source_app: 'manual',
    source_url: '',
    source: null,
    attachments: [],
    usages: [],
    ...over,
  };
}
