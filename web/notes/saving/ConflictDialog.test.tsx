import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, it } from 'vitest';
import { apiErrorFrom } from '../../core/api';
import { noteFixture } from '../../core/testing/noteFixture';
import { translate } from '../../i18n/core';
import { ConflictDialog } from './ConflictDialog';
import { createNoteSaver } from './createNoteSaver';

afterEach(cleanup);

// jsdom has no modal dialogs; open is enough here.
HTMLDialogElement.prototype.showModal ??= function (this: HTMLDialogElement) {
  this.open = true;
};
HTMLDialogElement.prototype.close ??= function (this: HTMLDialogElement) {
  this.open = false;
};

const note = noteFixture({
  title: 'Plan',
  body_md: 'base',
  updated_at: '2026-03-01T09:12:00Z',
});

it('shows both versions, cannot be dismissed, and runs the chosen way out', async () => {
  const server = { ...note, version: 2, title: 'Server title', body_md: '**server text**' };
  const saver = createNoteSaver(note, {
    listen: false,
    patch: () => Promise.reject(apiErrorFrom(409, { current: server })),
  });
  let md = 'base';
  saver.attachEditor(0, () => md);
  md = 'my text';
  saver.bodyChanged(0);
  await act(() => saver.saveNow());

  render(<ConflictDialog saver={saver} />);
  const dialog = screen.getByRole('dialog', { name: translate('note.conflict.title') });
  expect(dialog.textContent).toContain('my text');
  expect(dialog.querySelector('strong')?.textContent).toBe('server text');
  expect(screen.queryByRole('button', { name: translate('common.close') })).toBeNull();
  fireEvent.keyDown(dialog, { key: 'Escape' });
  expect(saver.getSnapshot().conflict).not.toBeNull();

  fireEvent.click(screen.getByRole('button', { name: translate('note.conflict.useServer') }));
  await act(async () => {});
  expect(saver.getSnapshot()).toMatchObject({ saveState: 'clean', body: '**server text**' });
  expect(screen.queryByRole('dialog')).toBeNull();
});
