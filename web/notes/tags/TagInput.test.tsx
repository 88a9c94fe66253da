import { afterEach, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useState, type FormEvent } from 'react';
import { TagInput } from './TagInput';

afterEach(cleanup);

function Harness({ initial = [] as string[], onSubmit = (_e: FormEvent) => {} }) {
  const [tags, setTags] = useState(initial);
  return (
    <form onSubmit={onSubmit}>
      <TagInput tags={tags} onChange={setTags} />
      <output data-testid="tags">{tags.join('|')}</output>
    </form>
  );
}

const field = () => screen.getByRole('textbox', { name: 'Tags' }) as HTMLInputElement;
const shown = () => screen.getByTestId('tags').textContent;

describe('the tag input', () => {
  it('pasting "a, b，c d" and pressing Enter adds four tags without submitting the form', () => {
    const onSubmit = vi.fn((e: FormEvent) => e.preventDefault());
    render(<Harness onSubmit={onSubmit} />);
    fireEvent.change(field(), { target: { value: 'a, b，c d' } });
    fireEvent.keyDown(field(), { key: 'Enter' });
    expect(shown()).toBe('a|b|c|d');
    expect(field().value).toBe('');
    expect(onSubmit).not.toHaveBeenCalled();
    expect(field().placeholder).toBe('+ Tag');
  });

  it.each([
    ['a typed comma commits', ['x', 'y,'], 'x|y', ''],
    ['a full-width comma commits', ['#y，'], 'x|y', ''],
    ['a comma in the empty field is not taken', [','], 'x', ''],
    ['a known tag only empties the field', ['x,'], 'x', ''],
  ])('%s', (_name, values, tags, left) => {
    render(<Harness initial={['x']} />);
    for (const value of values) fireEvent.change(field(), { target: { value } });
    expect(shown()).toBe(tags);
    expect(field().value).toBe(left);
  });

  it('Enter with only "#" changes nothing and keeps the text', () => {
    render(<Harness initial={['x']} />);
    fireEvent.change(field(), { target: { value: '#' } });
    fireEvent.keyDown(field(), { key: 'Enter' });
    expect(shown()).toBe('x');
    expect(field().value).toBe('#');
  });

  it('Backspace in the empty field removes the last tag, and does nothing without tags', () => {
    render(<Harness initial={['a', 'b']} />);
    fireEvent.keyDown(field(), { key: 'Backspace' });
    expect(shown()).toBe('a');
    fireEvent.keyDown(field(), { key: 'Backspace' });
    fireEvent.keyDown(field(), { key: 'Backspace' });
    expect(shown()).toBe('');
    expect(field().placeholder).toBe('Add tags, press Enter');
  });

  it('leaves Enter and Backspace alone while an input method composes', () => {
    render(<Harness initial={['a']} />);
    fireEvent.change(field(), { target: { value: 'zh' } });
    fireEvent.keyDown(field(), { key: 'Enter', isComposing: true });
    fireEvent.change(field(), { target: { value: '' } });
    fireEvent.keyDown(field(), { key: 'Backspace', keyCode: 229 });
    expect(shown()).toBe('a');
  });

  it('leaving the field adds its text; a chip button removes its tag', () => {
    render(<Harness initial={['a', 'b']} />);
    fireEvent.change(field(), { target: { value: 'c' } });
    fireEvent.blur(field());
    expect(shown()).toBe('a|b|c');
    fireEvent.click(screen.getByRole('button', { name: 'Remove tag b' }));
    expect(shown()).toBe('a|c');
  });
});
