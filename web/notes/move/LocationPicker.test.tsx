import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useState } from 'react';
import { saveSession } from '../../core/session';
import { startFakeServer, type FakeServer } from '../../core/testing/fakeServer';
import { loadSpaces } from '../workspace';
import { LocationPicker } from './LocationPicker';
import { NO_LOCATION } from './location';

let server: FakeServer;
beforeEach(async () => {
  localStorage.clear();
  saveSession('https://s.example/api/v1', 'tok');
  server = startFakeServer();
  server.on('GET /spaces', {
    body: [
      { id: 'slow', name: 'Slow', description: '', note_count: 0 },
      { id: 'fast', name: 'Fast', description: '', note_count: 0 },
    ],
  });
  await loadSpaces();
});
afterEach(() => {
  cleanup();
  server.stop();
});

function Picker() {
  const [value, setValue] = useState(NO_LOCATION);
  return <LocationPicker value={value} onChange={setValue} />;
}

const folder = (id: string) => ({ id, kind: 'folder', title: id, children: [] });

describe('the location picker', () => {
  it('ignores a tree that arrives after the space choice changed', async () => {
    let releaseSlow: () => void = () => {};
    server
      .on(
        'GET /spaces/slow/tree',
        () => new Promise((r) => (releaseSlow = () => r({ body: [folder('old')] }))),
      )
      .on('GET /spaces/fast/tree', { body: [folder('new')] });
    render(<Picker />);
    const space = screen.getByLabelText('Space');
    expect(screen.getByRole('option', { name: 'Choose a space…' })).toBeTruthy();
    fireEvent.change(space, { target: { value: 'slow' } });
    expect((screen.getByLabelText('Folder') as HTMLSelectElement).disabled).toBe(true);
    expect(screen.getByRole('option', { name: 'Loading folders…' })).toBeTruthy();
    fireEvent.change(space, { target: { value: 'fast' } });
    await screen.findByRole('option', { name: 'new' });
    releaseSlow();
    await new Promise((r) => setTimeout(r, 10));
    expect(screen.queryByRole('option', { name: 'old' })).toBeNull();
    expect(screen.getByRole('option', { name: 'Top level' })).toBeTruthy();
  });

  it('shows why the folders did not load', async () => {
    server.on('GET /spaces/:id/tree', { status: 500 });
    render(<Picker />);
    fireEvent.change(screen.getByLabelText('Space'), { target: { value: 'fast' } });
    await waitFor(() =>
      expect(screen.getByRole('alert').textContent).toBe(
        "Couldn't load folders. The service is temporarily unavailable. Please try again later.",
      ),
    );
  });
});
