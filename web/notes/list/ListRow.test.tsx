import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { NoteSummary } from '../../core/api';
import { ListRow } from './ListRow';

const summary = {
  id: 'n1',
  kind: 'memo',
  title: 'Trip',
  excerpt: '',
  tags: [],
  source_app: 'manual',
  updated_at: new Date().toISOString(),
  images: [],
  image_count: 0,
} as unknown as NoteSummary;

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

function setup() {
  const onSelect = vi.fn();
  const opened = vi.fn();
  render(<ListRow summary={summary} to="/inbox/n1" selectable onSelect={onSelect} />);
  const link = screen.getByRole('link');
  link.addEventListener('click', (e) => {
    if (!e.defaultPrevented) opened();
    e.preventDefault();
  });
  return { onSelect, opened, link };
}

const press = (el: Element, pointerType: string, x = 10, y = 10) =>
  fireEvent.pointerDown(el, { pointerType, clientX: x, clientY: y });

describe('touch selection of a list row', () => {
  it('a quick tap opens the note', () => {
    const { onSelect, opened, link } = setup();
    press(link, 'touch');
    act(() => vi.advanceTimersByTime(200));
    fireEvent.pointerUp(link, { pointerType: 'touch' });
    fireEvent.click(link);
    expect(onSelect).not.toHaveBeenCalled();
    expect(opened).toHaveBeenCalledTimes(1);
  });

  it('a long press selects the row and swallows the click that follows', () => {
    const { onSelect, opened, link } = setup();
    press(link, 'touch');
    act(() => vi.advanceTimersByTime(480));
    expect(onSelect).toHaveBeenCalledWith(true);
    fireEvent.pointerUp(link, { pointerType: 'touch' });
    fireEvent.click(link);
    expect(opened).not.toHaveBeenCalled();
    fireEvent.click(link); // the guard ended with the swallowed click
    expect(opened).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['the mouse', () => {}, 'mouse'],
    [
      'a finger that moves more than 8 px',
      (el: Element) => fireEvent.pointerMove(el, { clientX: 10, clientY: 19 }),
      'touch',
    ],
    ['a finger that leaves the row', (el: Element) => fireEvent.pointerLeave(el), 'touch'],
  ])('no selection by %s', (_name, during, pointerType) => {
    const { onSelect, link } = setup();
    press(link, pointerType);
    during(link);
    act(() => vi.advanceTimersByTime(1000));
    expect(onSelect).not.toHaveBeenCalled();
  });

  it('a release after a re-render still cancels the press', () => {
    const onSelect = vi.fn();
    const row = (n: number) => (
      <ListRow
        summary={{ ...summary, title: `Trip ${n}` }}
        to="/inbox/n1"
        selectable
        onSelect={(on) => onSelect(on)}
      />
    );
    const { rerender } = render(row(1));
    const link = screen.getByRole('link');
    press(link, 'touch');
    rerender(row(2));
    fireEvent.pointerUp(link, { pointerType: 'touch' });
    act(() => vi.advanceTimersByTime(1000));
    expect(onSelect).not.toHaveBeenCalled();
  });

  it('the box selects and names the row', () => {
    const { onSelect } = setup();
    fireEvent.click(screen.getByRole('checkbox', { name: 'Select “Trip”' }));
    expect(onSelect).toHaveBeenCalledWith(true);
  });
});
