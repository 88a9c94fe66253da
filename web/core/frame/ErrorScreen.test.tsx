import { cleanup, render, screen } from '@testing-library/react';
import { afterEach, expect, it, vi } from 'vitest';
import { translate } from '../../i18n/core';
import { ErrorGuard } from './ErrorScreen';

afterEach(cleanup);

function Broken(): never {
  throw new Error('drawing failed');
}

it('a drawing failure replaces the UI by the error screen and logs it', () => {
  const log = vi.spyOn(console, 'error').mockImplementation(() => {});
  render(
    <ErrorGuard>
      <p>before</p>
      <Broken />
    </ErrorGuard>,
  );
  expect(screen.queryByText('before')).toBeNull();
  expect(screen.getByRole('alert').textContent).toContain(translate('shell.error.title'));
  expect(screen.getByRole('button', { name: translate('shell.error.reload') })).toBeTruthy();
  expect(log).toHaveBeenCalled();
  log.mockRestore();
});
