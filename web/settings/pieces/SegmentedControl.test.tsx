import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { SegmentedControl } from './SegmentedControl';

const OPTIONS = [
  { value: 'light', label: 'Light' },
  { value: 'dark', label: 'Dark' },
  { value: 'auto', label: 'Auto' },
] as const;

function Harness() {
  const [value, setValue] = useState<'light' | 'dark' | 'auto'>('dark');
  return <SegmentedControl value={value} options={OPTIONS} onChange={setValue} label="Mode" />;
}

const checked = () =>
  screen.getAllByRole('radio').filter((r) => r.getAttribute('aria-checked') === 'true');

describe('SegmentedControl', () => {
  afterEach(cleanup);

  it('checks the current value and keeps only it in the tab order', () => {
    render(<Harness />);
    expect(screen.getByRole('radiogroup', { name: 'Mode' })).toBeTruthy();
    expect(checked().map((r) => r.textContent)).toEqual(['Dark']);
    expect(screen.getAllByRole('radio').map((r) => r.tabIndex)).toEqual([-1, 0, -1]);
  });

  it.each([
    ['ArrowRight', 'Auto'],
    ['ArrowDown', 'Auto'],
    ['ArrowLeft', 'Light'],
  ])('moves the choice with %s', (key, expected) => {
    render(<Harness />);
    fireEvent.keyDown(screen.getByRole('radio', { name: 'Dark' }), { key });
    expect(checked().map((r) => r.textContent)).toEqual([expected]);
    expect(document.activeElement?.textContent).toBe(expected);
  });

  it('wraps around and reports a pressed option', () => {
    render(<Harness />);
    fireEvent.click(screen.getByRole('radio', { name: 'Auto' }));
    fireEvent.keyDown(screen.getByRole('radio', { name: 'Auto' }), { key: 'ArrowRight' });
    expect(checked().map((r) => r.textContent)).toEqual(['Light']);
  });
});
