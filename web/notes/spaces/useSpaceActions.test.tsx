import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { Space } from '../../core/api';
import { attachToastHost, toastState } from '../../core/frame/toasts';
import { saveSession } from '../../core/session';
import { startFakeServer, type FakeServer } from '../../core/testing/fakeServer';
import { useSpaceActions } from './useSpaceActions';

const work: Space = { id: 's1', name: 'Work', description: '', note_count: 3 };

// jsdom has no modal dialogs.
HTMLDialogElement.prototype.showModal = function (this: HTMLDialogElement) {
  this.open = true;
};
HTMLDialogElement.prototype.close = function (this: HTMLDialogElement) {
  this.open = false;
};

let server: FakeServer;
let detachToasts: () => void;
beforeEach(() => {
  localStorage.clear();
  saveSession('https://s.example/api/v1', 'tok');
  server = startFakeServer().on('GET /spaces', { body: [] });
  detachToasts = attachToastHost();
});
afterEach(() => {
  cleanup();
  detachToasts();
  server.stop();
  window.location.hash = '';
});

function Screen() {
  const actions = useSpaceActions();
  return (
    <>
      <button type="button" onClick={() => actions.remove(work)}>
        delete work
      </button>
      {actions.dialogs}
    </>
  );
}

const confirm = () => screen.getByRole('button', { name: 'Delete space', hidden: true });

describe('deleting a space', () => {
  it('a 409 shows why in the dialog, which stays open; closing clears it', async () => {
    server.on('DELETE /spaces/s1', {
      status: 409,
      body: { error: { code: 'conflict', message: 'Space not empty' } },
    });
    render(<Screen />);
    fireEvent.click(screen.getByText('delete work'));
    fireEvent.click(confirm());
    await screen.findByText(/This space isn't empty\. Only empty spaces can be deleted/);
    expect(confirm()).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Cancel', hidden: true }));
    fireEvent.click(screen.getByText('delete work'));
    expect(screen.queryByRole('alert', { hidden: true })).toBeNull();
  });

  it.each([
    ['the space on screen returns to the list', '#/space/s1', '#/spaces'],
    ['another space leaves the route alone', '#/space/s2', '#/space/s2'],
  ])('deleting %s', async (_name, from, to) => {
    window.location.hash = from;
    server.on('DELETE /spaces/s1', { status: 204 });
    render(<Screen />);
    fireEvent.click(screen.getByText('delete work'));
    await act(async () => fireEvent.click(confirm()));
    await waitFor(() => expect(toastState.getSnapshot()?.text).toBe('Deleted space “Work”'));
    expect(window.location.hash).toBe(to);
    expect(server.requests.map((r) => `${r.method} ${r.path}`)).toEqual([
      'DELETE /spaces/s1',
      'GET /spaces',
    ]);
    expect(document.querySelector('dialog[open]')).toBeNull();
  });
});
