import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, it } from 'vitest';
import { translate } from '../../i18n/core';
import { loadSpaces } from '../../notes/workspace';
import { parseRoute } from '../router';
import { saveSession } from '../session';
import { startFakeServer, type FakeServer } from '../testing/fakeServer';
import { Sidebar } from './Sidebar';

let server: FakeServer;

beforeEach(() => {
  localStorage.clear();
  saveSession('https://s.example/api/v1', 'tok');
  server = startFakeServer({ status: 500 });
});
afterEach(() => {
  cleanup();
  server.stop();
});

it('a first space load that fails offers a retry instead of loading forever', async () => {
  render(<Sidebar route={parseRoute('#/inbox')} />);
  await act(() => loadSpaces());
  expect(screen.getByRole('alert').textContent).toContain(translate('common.loadFailed'));

  server.on('GET /spaces', { body: [{ id: 's1', name: 'Reading', note_count: 3 }] });
  await act(async () => {
    fireEvent.click(screen.getByRole('button', { name: translate('common.retry') }));
  });
  expect(await screen.findByText('Reading')).toBeTruthy();
  expect(screen.queryByRole('alert')).toBeNull();
});
