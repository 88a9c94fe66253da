// The page's actions against the fake server: an answer's version is taken
// only together with its content, and unarchiving a note without a space
// returns it to the inbox.
import { afterEach, beforeEach, expect, it } from 'vitest';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { Note } from '../../core/api';
import { saveSession } from '../../core/session';
import { startFakeServer, type FakeServer } from '../../core/testing/fakeServer';
import { noteFixture } from '../../core/testing/noteFixture';
import { translate } from '../../i18n/core';
import { NotePage } from './NotePage';

let server: FakeServer;
beforeEach(() => {
  localStorage.clear();
  saveSession('https://s.example/api/v1', 'tok');
  server = startFakeServer();
});
afterEach(() => {
  cleanup();
  server.stop();
});

const base: Note = noteFixture({
  title: 'Mine',
  body_md: 'my body',
  status: 'inbox',
  created_at: '2026-01-01T00:00:00Z',
  updated_at: '2026-01-01T00:00:00Z',
});

it('shows a newer body that arrives with an action answer, and unarchives into the inbox', async () => {
  server
    .on('GET /notes/n1', { body: base })
    .on('GET /notes', { body: { items: [] } })
    .on('GET /spaces', { body: [] })
    .on('GET /tags', { body: [] })
    .on('PATCH /notes/n1', (req) => {
      const patch = req.json() as { status: Note['status']; version: number };
      return patch.status === 'archived'
        ? { body: { ...base, status: 'archived', version: 2, body_md: 'from another device' } }
        : {
            body: {
              ...base,
              status: patch.status,
              version: patch.version + 1,
              body_md: 'from another device',
            },
          };
    });
  render(<NotePage noteId="n1" onBack={() => {}} />);
  // The editing page is a lazy chunk: its first load takes a while here.
  await screen.findByText('my body', undefined, { timeout: 15_000 });

  fireEvent.click(screen.getByTitle(translate('note.action.archive')));
  // Merged, not overwritten: the editor now shows the other device's body.
  await screen.findByText('from another device');

  fireEvent.click(await screen.findByTitle(translate('note.action.unarchive')));
  await waitFor(() => expect(server.requests.filter((r) => r.method === 'PATCH')).toHaveLength(2));
  expect(server.last('PATCH /notes/n1')?.json()).toEqual({ status: 'inbox', version: 2 });
});
