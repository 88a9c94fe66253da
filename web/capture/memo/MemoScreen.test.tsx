import 'fake-indexeddb/auto';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { User } from '../../core/api';
import { saveSession } from '../../core/session';
import { startFakeServer, type FakeServer } from '../../core/testing/fakeServer';
import { translate } from '../../i18n/core';
import { discardOutboxRecord, outbox } from '../outbox/outbox';
import MemoScreen from './MemoScreen';

const BASE = 'https://s.example/api/v1';
let server: FakeServer;

beforeEach(async () => {
  saveSession(BASE, 'tok', '', { id: 'u1', email: 'a@example.com' } as User);
  server = startFakeServer();
  server.on('GET /notes', { body: { items: [] } }).on('GET /tags', { body: [] });
  for (const r of outbox.getSnapshot().items) await discardOutboxRecord(r.client_id);
});
afterEach(() => {
  cleanup();
  server.stop();
  vi.unstubAllGlobals();
});

const field = () => screen.getByLabelText(translate('memo.inputLabel')) as HTMLTextAreaElement;
const type = (text: string) => fireEvent.change(field(), { target: { value: text } });
const enter = (init: KeyboardEventInit = {}) =>
  fireEvent.keyDown(field(), { key: 'Enter', ...init });
const posts = () => server.requests.filter((r) => r.method === 'POST' && r.path === '/notes');
const created = (id = 'n1') => ({ status: 201, body: { id, version: 1, tags: [], title: '' } });

describe('the text path', () => {
  it('saves on Enter, not on Shift+Enter or while an input method composes', async () => {
    server.on('POST /notes', created());
    render(<MemoScreen />);
    await waitFor(() => expect(document.activeElement).toBe(field()));
    type('hello');
    enter({ shiftKey: true });
    enter({ isComposing: true });
    enter({ keyCode: 229 });
    expect(posts()).toHaveLength(0);
    enter();
    await screen.findByText(translate('memo.savedToInbox'));
    expect(field().value).toBe('');
    expect(posts()[0]?.json()).toMatchObject({
      kind: 'memo',
      body_md: 'hello',
      status: 'inbox',
      source: { app: 'manual', device: 'web' },
    });
  });

  it('queues a note the server answered with 503 under the id the request carried', async () => {
    server.on('POST /notes', { status: 503 });
    render(<MemoScreen />);
    type('later');
    enter();
    await screen.findByText(translate('memo.queued'));
    expect(field().value).toBe('');
    const sentId = (posts()[0]?.json() as { client_id: string }).client_id;
    const [record] = outbox.getSnapshot().items;
    expect(record?.client_id).toBe(sentId);
    expect(record?.payload).toMatchObject({ body_md: 'later' });
    expect(record?.payload).not.toHaveProperty('client_id');
  });

  it('keeps the text when the device cannot store it, and retries with the same id', async () => {
    vi.stubGlobal('indexedDB', undefined);
    server.on('POST /notes', 'network');
    render(<MemoScreen />);
    type('precious');
    enter();
    await screen.findByText(translate('memo.queueFailed'));
    expect(field().value).toBe('precious');
    server.on('POST /notes', created());
    enter();
    await screen.findByText(translate('memo.savedToInbox'));
    const [first, second] = posts().map((r) => (r.json() as { client_id: string }).client_id);
    expect(second).toBe(first);
    // After the success a new note starts a new attempt.
    type('next');
    enter();
    await waitFor(() => expect(posts()).toHaveLength(3));
    expect((posts()[2]?.json() as { client_id: string }).client_id).not.toBe(first);
  });

  it('shows a refusal below 500 and neither queues nor clears', async () => {
    server.on('POST /notes', { status: 413, body: { error: { code: 'too_large' } } });
    render(<MemoScreen />);
    type('too big');
    enter();
    await screen.findByRole('alert');
    const [before, after] = translate('memo.saveFailed', { error: '@' }).split('@');
    expect(screen.getByRole('alert').textContent).toMatch(
      new RegExp(`^${before}.+${(after ?? '').replace('.', '\\.')}$`),
    );
    expect(field().value).toBe('too big');
    expect(outbox.getSnapshot().items).toHaveLength(0);
  });

  it('keeps the unsent text and tags of an ended session and gives them back to the same account', async () => {
    server.on('POST /notes', { status: 401 });
    const first = render(<MemoScreen />);
    type('draft text');
    const tagField = screen.getByLabelText(translate('tag.input.label'));
    fireEvent.change(tagField, { target: { value: 'idea,' } });
    enter();
    await waitFor(() => expect(posts()).toHaveLength(1));
    await act(async () => {});
    first.unmount();
    expect(outbox.getSnapshot().items).toHaveLength(0);

    saveSession(BASE, 'tok2', '', { id: 'u2', email: 'b@example.com' } as User);
    const other = render(<MemoScreen />);
    expect(field().value).toBe('');
    other.unmount();

    saveSession(BASE, 'tok3', '', { id: 'u1', email: 'a@example.com' } as User);
    render(<MemoScreen />);
    await waitFor(() => expect(field().value).toBe('draft text'));
    expect(screen.getByText('#idea')).toBeTruthy();
    cleanup();
    // Taken once: the next visit starts empty.
    render(<MemoScreen />);
    expect(field().value).toBe('');
  });
});

describe('the keyboard when the window comes back', () => {
  const tagField = () => screen.getByLabelText(translate('tag.input.label')) as HTMLInputElement;
  const setVisibility = (state: DocumentVisibilityState) => {
    visibility.mockReturnValue(state);
    document.dispatchEvent(new Event('visibilitychange'));
  };
  let visibility: ReturnType<typeof vi.spyOn>;
  beforeEach(() => {
    visibility = vi.spyOn(document, 'visibilityState', 'get').mockReturnValue('visible');
  });
  afterEach(() => visibility.mockRestore());

  it.each([
    // Checked at once, with no frame in between: keys typed the moment the
    // window shows must not reach the tag field.
    ['was hidden and shows again', true, () => setVisibility('visible'), 'text'],
    ['was hidden and gets the focus', true, () => window.dispatchEvent(new Event('focus')), 'text'],
    ['only got the focus back', false, () => window.dispatchEvent(new Event('focus')), 'tag'],
    [
      'shows again, loses the field to the engine, then gets the focus',
      true,
      () => {
        setVisibility('visible');
        tagField().focus();
        window.dispatchEvent(new Event('focus'));
      },
      'text',
    ],
  ] as const)('a window that %s', async (_, hide, back, expected) => {
    render(<MemoScreen />);
    await waitFor(() => expect(document.activeElement).toBe(field()));
    tagField().focus();
    if (hide) setVisibility('hidden');
    back();
    expect(document.activeElement).toBe(expected === 'text' ? field() : tagField());
  });
});

describe('the image path', () => {
  const png = (name: string) => new File(['x'], name, { type: 'image/png' });
  const addFiles = (files: File[]) => {
    const input = document.querySelector('input[type=file]') as HTMLInputElement;
    fireEvent.change(input, { target: { files } });
  };

  it('retries only the failed uploads, to the same note', async () => {
    server.on('POST /notes', created('n9'));
    let attempt = 0;
    server.on('POST /attachments', () => {
      attempt++;
      return attempt === 2 || attempt === 4
        ? 'network'
        : { status: 201, body: { id: `a${attempt}` } };
    });
    render(<MemoScreen />);
    addFiles(['1.png', '2.png', '3.png', '4.png', '5.png'].map(png));
    expect(screen.getAllByRole('listitem')).toHaveLength(5);
    enter();
    await screen.findByText(translate('memo.retryUpload'));
    expect(screen.getByRole('alert').textContent).toContain(
      translate('memo.partialUpload', { count: 2, error: translate('error.network') }),
    );
    expect(field().readOnly).toBe(true);
    const body = posts()[0]?.json() as { title: string; body_md: string };
    expect(body).toMatchObject({ title: translate('memo.imagesTitle', { count: 5 }), body_md: '' });
    const names = () =>
      server.requests
        .filter((r) => r.path === '/attachments')
        .map((r) => {
          const form = r.body as FormData;
          return `${(form.get('file') as File).name}@${String(form.get('note_id'))}`;
        });
    expect(names()).toEqual(['1.png@n9', '2.png@n9', '3.png@n9', '4.png@n9', '5.png@n9']);

    fireEvent.click(screen.getByText(translate('memo.retryUpload')));
    await screen.findByText(translate('memo.savedToInbox'));
    expect(names().slice(5)).toEqual(['2.png@n9', '4.png@n9']);
    expect(posts()).toHaveLength(1);
    expect(screen.getByText(translate('memo.view')).getAttribute('href')).toBe('#/note/n9');
  });
});

describe('save as clip', () => {
  it('adds the missing tags on the second press instead of creating a second clip', async () => {
    server.on('POST /share', {
      status: 201,
      body: { id: 'c1', version: 1, tags: [], title: '' },
    });
    server.on('PATCH /notes/c1', { status: 500 });
    render(<MemoScreen />);
    type('see https://example.com/x');
    const tagField = screen.getByLabelText(translate('tag.input.label'));
    fireEvent.change(tagField, { target: { value: 'read,' } });
    fireEvent.click(screen.getByText(translate('memo.link.save')));
    await screen.findByRole('alert');
    expect(screen.getByRole('alert').textContent).toContain(
      translate('memo.link.tagsFailed', { error: translate('error.unavailable') }),
    );
    server.on('PATCH /notes/c1', { body: { id: 'c1', version: 2, tags: ['read'] } });
    fireEvent.click(screen.getByText(translate('memo.link.save')));
    await screen.findByText(translate('memo.link.saved'));
    expect(server.requests.filter((r) => r.path === '/share')).toHaveLength(1);
    expect(field().value).toBe('');
    // Tags carry over to the next note.
    expect(screen.getByText('#read')).toBeTruthy();
  });
});
