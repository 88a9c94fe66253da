import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, expect, it } from 'vitest';
import { Menu } from './Menu';

afterEach(cleanup);

it('choosing an item puts the focus on the trigger before the action runs', () => {
  let focusedDuringRun: Element | null = null;
  render(
    <Menu
      label="Actions"
      items={[{ label: 'Rename', run: () => (focusedDuringRun = document.activeElement) }]}
    />,
  );
  const trigger = screen.getByRole('button', { name: 'Actions' });
  fireEvent.click(trigger);
  const item = screen.getByRole('menuitem', { name: 'Rename' });
  item.focus();
  fireEvent.click(item);
  expect(focusedDuringRun).toBe(trigger);
  expect(screen.queryByRole('menu')).toBeNull();
});
