import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, expect, it, vi } from 'vitest';
import { translate } from '../../i18n/core';
import { loadSpaces } from '../../notes/workspace';
import { parseRoute } from '../router';
import { saveSession } from '../session';
import { Sidebar } from './Sidebar';

let spacesStatus = 500;

beforeEach(() => {
  localStorage.clear();
  saveSession('https://s.example/api/v1', 'tok');
  vi.stubGlobal('fetch', (url: string) => {
    const ok = new URL(url).pathname.endsWith('/spaces') && spacesStatus === 200;
    const body = ok ? JSON.stringify([{ id: 's1', name: 'Reading', note_count: 3 }]) : null;
    return Promise.resolve(new Response(body, { status: ok ? 200 : spacesStatus }));
  });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

it('a first space load that fails offers a retry instead of loading forever', async () => {
  render(<Sidebar route={parseRoute('#/inbox')} />);
  await act(() => loadSpaces());
  expect(screen.getByRole('alert').textContent).toContain(translate('common.loadFailed'));

  spacesStatus = 200;
  await act(async () => {
    fireEvent.click(screen.getByRole('button', { name: translate('common.retry') }));
  });
  expect(await screen.findByText('Reading')).toBeTruthy();
  expect(screen.queryByRole('alert')).toBeNull();
});
