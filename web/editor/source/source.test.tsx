import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { Note } from '../../core/api';
import { saveSession } from '../../core/session';
import { startFakeServer, type FakeServer } from '../../core/testing/fakeServer';
import { noteFixture } from '../../core/testing/noteFixture';
import { detectLink } from './detectLink';
import { ClipSaveFailure, saveLinkAsClip } from './saveLinkAsClip';
import { LinkCaptureDialog } from './LinkCaptureDialog';
import { SourceCard } from './SourceCard';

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

// jsdom has no modal dialogs; open is enough for these tests.
HTMLDialogElement.prototype.showModal ??= function (this: HTMLDialogElement) {
  this.open = true;
};
HTMLDialogElement.prototype.close ??= function (this: HTMLDialogElement) {
  this.open = false;
};

const clip = (over: Partial<Note> = {}): Note =>
  noteFixture({
    kind: 'clip',
    title: 'T',
    body_md: 'body',
    status: 'inbox',
    created_at: '2026-01-01T00:00:00Z',
    updated_at: '2026-01-01T00:00:00Z',
    source_app: 'web',
    source_url: 'https://e.com/a',
    source: {
      app: 'web',
      url: 'https://e.com/a',
      original_url: 'https://e.com/a',
      raw_payload: '',
      enrich_status: 'done',
    },
    ...over,
  });

describe('link detection', () => {
  it.each([
    ['看看这个 https://e.com/p?id=1，很好', 'https://e.com/p?id=1'],
    ['结尾 https://e.com/x。', 'https://e.com/x'],
    ['（https://e.com/y）', 'https://e.com/y'],
    ['"https://e.com/q" and more', 'https://e.com/q'],
    ['<http://e.com/z>', 'http://e.com/z'],
    ['first http://a.com then https://b.com', 'http://a.com'],
    ['ftp://e.com/file', null],
    ['no link here', null],
    ['https://', null],
  ])('%j → %j', (text, link) => expect(detectLink(text)).toBe(link));
});

describe('save link as clip', () => {
  it('creates, adds only the missing tags after the existing ones, and moves', async () => {
    server
      .on('POST /share', { body: clip({ tags: ['a'] }) })
      .on('PATCH /notes/n1', (req) => ({
        body: clip({ tags: (req.json() as Note).tags, version: 2 }),
      }))
      .on('POST /notes/n1/move', { body: clip({ space_id: 's1', version: 3 }) });
    const note = await saveLinkAsClip({
      text: '  see https://e.com/a  ',
      clientId: 'c1',
      tags: ['a', 'b', 'b'],
      place: { space_id: 's1', parent_id: null },
    });
    expect(server.last('POST /share')?.json()).toMatchObject({
      text: 'see https://e.com/a',
      client_id: 'c1',
    });
    expect(server.last('PATCH /notes/n1')?.json()).toEqual({ tags: ['a', 'b'], version: 1 });
    expect(server.last('POST /notes/n1/move')?.json()).toEqual({ space_id: 's1', parent_id: null });
    expect(note.version).toBe(3);
  });

  it('names the stage and the created note, and a retry does not create a second clip', async () => {
    server
      .on('POST /share', { body: clip() })
      .on('POST /notes/n1/move', { status: 500, body: { error: 'x' } });
    const place = { space_id: 's1', parent_id: null };
    const failure = await saveLinkAsClip({ text: 'https://e.com/a', clientId: 'c1', place }).catch(
      (e) => e,
    );
    expect(failure).toBeInstanceOf(ClipSaveFailure);
    expect((failure as ClipSaveFailure).stage).toBe('move');
    expect((failure as ClipSaveFailure).note?.id).toBe('n1');

    server.on('POST /notes/n1/move', { body: clip({ space_id: 's1' }) });
    const created = (failure as ClipSaveFailure).note;
    await saveLinkAsClip({ text: 'https://e.com/a', clientId: 'c1', place, created });
    expect(server.requests.filter((r) => r.path === '/share')).toHaveLength(1);
  });

  it('a failed create has no note', async () => {
    server.on('POST /share', 'network');
    const failure = await saveLinkAsClip({ text: 'https://e.com', clientId: 'c' }).catch((e) => e);
    expect(failure).toMatchObject({ stage: 'create', note: null });
  });
});

describe('link capture dialog', () => {
  it('refuses text without a link, and after a failed move only moves on retry', async () => {
    server.on('POST /share', { body: clip() }).on('POST /notes/n1/move', { status: 500, body: {} });
    const saved: Note[] = [];
    render(
      <LinkCaptureDialog
        open
        where="Space / Folder"
        place={{ space_id: 's1', parent_id: 'f1' }}
        onClose={() => {}}
        onSaved={(n) => saved.push(n)}
      />,
    );
    const field = screen.getByRole('textbox');
    fireEvent.change(field, { target: { value: 'ftp://nope' } });
    fireEvent.keyDown(field, { key: 'Enter', ctrlKey: true });
    expect((await screen.findByRole('alert')).textContent).toMatch(/http\(s\)/);
    expect(server.requests).toHaveLength(0);

    fireEvent.change(field, { target: { value: '分享 https://e.com/a，' } });
    expect(screen.getByText('https://e.com/a')).toBeTruthy();
    fireEvent.keyDown(field, { key: 'Enter', ctrlKey: true });
    await waitFor(() => expect(screen.getByRole('alert').textContent).toContain('Space / Folder'));
    expect(field).toHaveProperty('readOnly', true);

    server.on('POST /notes/n1/move', { body: clip({ space_id: 's1', parent_id: 'f1' }) });
    const retry = screen.getAllByRole('button').find((b) => b.classList.contains('button-primary'));
    fireEvent.click(retry!);
    await waitFor(() => expect(saved).toHaveLength(1));
    expect(server.requests.filter((r) => r.path === '/share')).toHaveLength(1);
  });
});

describe('source card', () => {
  const renderCard = (note: Note) =>
    render(
      <SourceCard note={note} canWrite onEnrichRequested={() => {}} onSourceSaved={() => {}} />,
    );

  it('offers no re-fetch while pending or without a link', () => {
    const pending = clip();
    pending.source!.enrich_status = 'pending';
    const { unmount } = renderCard(pending);
    expect(screen.queryByRole('button', { name: /补全|fetch/i })).toBeNull();
    unmount();
    const noLink = clip();
    noLink.source!.url = '';
    noLink.source!.original_url = '';
    noLink.source!.raw_payload = '- 收藏的笔记 <!-- 42 -->';
    renderCard(noLink);
    expect(screen.getByText(/42/)).toBeTruthy();
    expect(screen.queryByRole('button', { name: /重新补全|Fetch again/ })).toBeNull();
  });

  it('never links anything but web addresses', () => {
    const note = clip();
    note.source!.url = 'javascript:alert(1)';
    renderCard(note);
    expect(document.querySelector('.source-link a')).toBeNull();
  });

  it.each([
    [404, /升级服务端|Update the server/],
    [405, /升级服务端|Update the server/],
    [400, /格式不对|Invalid link/],
  ])('a %i answer to a link change shows its message', async (status, text) => {
    server.on('PUT /notes/n1/source', { status, body: {} });
    renderCard(clip());
    fireEvent.click(screen.getByRole('button', { name: /修改链接|Edit link/ }));
    const input = document.getElementById('src-url-n1') as HTMLInputElement;
    fireEvent.change(input, { target: { value: 'https://e.com/new' } });
    fireEvent.submit(input.form!);
    expect((await screen.findByRole('alert')).textContent).toMatch(text);
  });

  it('the same link again closes the editor without a request', () => {
    renderCard(clip());
    fireEvent.click(screen.getByRole('button', { name: /修改链接|Edit link/ }));
    const input = document.getElementById('src-url-n1') as HTMLInputElement;
    fireEvent.submit(input.form!);
    expect(document.getElementById('src-url-n1')).toBeNull();
    expect(server.requests).toHaveLength(0);
  });
});
