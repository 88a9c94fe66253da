import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, expect, it } from 'vitest';
import type { NoteSummary, User } from '../../core/api';
import { parseRoute } from '../../core/router';
import { saveSession } from '../../core/session';
import { startFakeServer, type FakeServer } from '../../core/testing/fakeServer';
import { translate } from '../../i18n/core';
import InboxScreen from './InboxScreen';

// jsdom has the dialog element without its modal methods.
HTMLDialogElement.prototype.showModal ??= function (this: HTMLDialogElement) {
  this.setAttribute('open', '');
};
HTMLDialogElement.prototype.close ??= function (this: HTMLDialogElement) {
  this.removeAttribute('open');
};

let server: FakeServer;
beforeEach(() => {
  saveSession('https://s.example/api/v1', 'tok', '', { id: 'u1', email: 'a@b.c' } as User);
  server = startFakeServer();
  server.on('GET /spaces', { body: [] }).on('GET /tags', { body: [] });
});
afterEach(() => {
  cleanup();
  server.stop();
});

const note = (id: string, source_app = ''): NoteSummary =>
  ({
    id,
    title: `Note ${id}`,
    kind: 'memo',
    status: 'inbox',
    tags: [],
    version: 1,
    source_app,
    updated_at: '2026-01-01T00:00:00Z',
    created_at: '2026-01-01T00:00:00Z',
    excerpt: '',
    images: [],
    image_count: 0,
  }) as never;

it('keeps a failed note from a later page chosen after the reload, and retries only it', async () => {
  let archived = new Set<string>();
  server.on('GET /notes', (req) => {
    const page1 = [note('a'), note('b')].filter((n) => !archived.has(n.id));
    return req.query.get('cursor') === 'p2'
      ? { body: { items: [note('c')], next_cursor: null } }
      : { body: { items: page1, next_cursor: 'p2' } };
  });
  let refuse = true;
  server.on('PATCH /notes/:id', (req) => {
    const id = req.path.split('/')[2] ?? '';
    if (id === 'c' && refuse) return { status: 403, body: { error: { code: 'forbidden' } } };
    archived = new Set([...archived, id]);
    return { body: { id, version: 2, tags: [], status: 'archived' } };
  });
  render(<InboxScreen route={parseRoute('#/inbox')} />);
  fireEvent.click(await screen.findByText(translate('list.loadMore')));
  await screen.findByText('Note c');
  for (const id of ['b', 'c'])
    fireEvent.click(screen.getByRole('checkbox', { name: new RegExp(`Note ${id}`) }));
  fireEvent.click(screen.getByRole('button', { name: translate('inbox.batch.archiveAria') }));

  const banner = await screen.findByRole('alert');
  expect(banner.textContent).toContain(
    translate('inbox.batch.partial.archive', { ok: 1, failed: 1 }),
  );
  // The silent reload brings the first page only: c is not listed, still chosen.
  await waitFor(() => expect(screen.queryByText('Note c')).toBeNull());
  expect(screen.getByText(translate('inbox.batch.selected', { count: 1 }))).toBeTruthy();

  refuse = false;
  const before = server.requests.length;
  fireEvent.click(screen.getByRole('button', { name: translate('inbox.batch.archiveAria') }));
  await screen.findByText(translate('inbox.batch.hint'));
  const patches = server.requests.slice(before).filter((r) => r.method === 'PATCH');
  expect(patches.map((r) => r.path)).toEqual(['/notes/c']);
});

it('shows the batch error inside an open dialog, and as the banner after Cancel', async () => {
  server.on('GET /notes', { body: { items: [note('a'), note('b', 'github')] } });
  server.on('PATCH /notes/:id', { status: 500 });
  render(<InboxScreen route={parseRoute('#/inbox')} />);
  await screen.findByText('Note a');
  const boxes = screen.getAllByRole('checkbox', { name: /Note/ });
  boxes.forEach((b) => fireEvent.click(b));
  fireEvent.click(screen.getByRole('button', { name: translate('inbox.batch.tags') }));
  const dialog = await screen.findByRole('dialog');
  const field = within(dialog).getByRole('textbox');
  fireEvent.change(field, { target: { value: 'x,' } });
  await act(async () => {
    fireEvent.click(within(dialog).getByText(translate('inbox.tagsDialog.add')));
  });
  await within(dialog).findByRole('alert');
  expect(screen.queryByText(translate('inbox.gotIt'))).toBeNull();
  fireEvent.click(within(dialog).getByText(translate('common.cancel')));
  fireEvent.click(await screen.findByText(translate('inbox.gotIt')));
  expect(screen.queryByRole('alert')).toBeNull();
  // Both failed notes stay chosen for the retry.
  expect(screen.getByText(translate('inbox.batch.selected', { count: 2 }))).toBeTruthy();
});
