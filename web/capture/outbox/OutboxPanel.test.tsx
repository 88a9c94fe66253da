import 'fake-indexeddb/auto';
import { cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, expect, it } from 'vitest';
import type { User } from '../../core/api';
import { saveSession } from '../../core/session';
import { startFakeServer, type FakeServer } from '../../core/testing/fakeServer';
import { translate } from '../../i18n/core';
import { addToOutbox, discardOutboxRecord, outbox } from './outbox';
import { outboxRecord } from './outboxRecord';
import { OutboxPanel } from './OutboxPanel';

const BASE = 'https://s.example/api/v1';
let server: FakeServer;

beforeEach(async () => {
  saveSession(BASE, 'tok', '', { id: 'u1', email: 'a@example.com' } as User);
  server = startFakeServer();
  for (const r of outbox.getSnapshot().items) await discardOutboxRecord(r.client_id);
});
afterEach(() => {
  cleanup();
  server.stop();
});

const memo = (text: string, second: number) =>
  outboxRecord(
    { kind: 'memo', body_md: text, tags: [], status: 'inbox' },
    `id-${text}`,
    new Date(Date.UTC(2026, 0, 1, 10, 0, second)),
  );

it('shows nothing while the outbox is empty', () => {
  const { container } = render(<OutboxPanel />);
  expect(container.innerHTML).toBe('');
});

it('lists each record with what can be done about it', async () => {
  await addToOutbox(memo('mine waiting', 1));
  await addToOutbox({
    ...memo('refused', 2),
    error: '提交的内容有误，请检查后重试',
    error_code: '400',
    error_status: 400,
  });
  await addToOutbox({ ...memo('theirs', 3), owner: { base_url: BASE, user_id: 'u2' } });
  render(<OutboxPanel />);
  const panel = screen.getByRole('region', { name: translate('memo.outbox.aria') });
  expect(within(panel).getByText(translate('memo.outbox.count', { count: 3 }))).toBeTruthy();
  const rows = within(panel).getAllByRole('listitem');
  expect(rows.map((r) => r.querySelector('.outbox-text')?.textContent)).toEqual([
    'mine waiting',
    'refused',
    'theirs',
  ]);
  expect(within(rows[0] as HTMLElement).queryAllByRole('button')).toEqual([]);
  // The stored Chinese refusal is shown in the page's language.
  within(rows[1] as HTMLElement).getByText(
    translate('memo.outbox.rejected', { error: translate('error.status.400') }),
  );
  const discardName = translate('memo.outbox.discard');
  expect(
    within(rows[1] as HTMLElement)
      .getAllByRole('button')
      .map((b) => b.getAttribute('aria-label') ?? b.textContent),
  ).toEqual([translate('memo.outbox.retry'), discardName]);
  within(rows[2] as HTMLElement).getByText(translate('memo.outbox.otherAccount'));

  fireEvent.click(within(rows[2] as HTMLElement).getByRole('button', { name: discardName }));
  // The discard goes through IndexedDB first; wait for the list, not a time.
  await waitFor(() => expect(within(panel).getAllByRole('listitem')).toHaveLength(2));
  expect(server.requests).toEqual([]);
});
