import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest';
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import type { Attachment } from '../../core/api';
import { Lightbox, swipeStep } from './Lightbox';

// jsdom has no modal dialogs.
beforeAll(() => {
  HTMLDialogElement.prototype.showModal = function (this: HTMLDialogElement) {
    this.open = true;
  };
  HTMLDialogElement.prototype.close = function (this: HTMLDialogElement) {
    this.open = false;
  };
});
afterEach(cleanup);

const image = (id: string): Attachment => ({
  id,
  url: `https://h.example/attachments/${id}?v=full`,
  preview_url: `https://h.example/attachments/${id}?v=preview`,
  thumb_url: '',
  width: 40,
  height: 30,
  name: `${id}.png`,
  size: 2048,
  mime: 'image/png',
});

const label = () => screen.getByRole('dialog', { hidden: true }).getAttribute('aria-label');

describe('the lightbox', () => {
  it('moves with the arrows and wraps at both ends', () => {
    render(<Lightbox images={[image('a'), image('b'), image('c')]} start={0} onClose={() => {}} />);
    expect(label()).toBe('Image viewer, 1 of 3');
    fireEvent.keyDown(document, { key: 'ArrowLeft' });
    expect(label()).toBe('Image viewer, 3 of 3');
    fireEvent.keyDown(document, { key: 'ArrowRight' });
    fireEvent.keyDown(document, { key: 'ArrowRight' });
    expect(label()).toBe('Image viewer, 2 of 3');
  });

  it('with one image ignores the arrows and shows no navigation', () => {
    const onClose = vi.fn();
    render(<Lightbox images={[image('a')]} start={0} onClose={onClose} />);
    fireEvent.keyDown(document, { key: 'ArrowRight' });
    expect(label()).toBe('Image viewer, 1 of 1');
    expect(screen.queryByRole('button', { name: 'Next image', hidden: true })).toBeNull();
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('keeps a script address of the full file from becoming a link', () => {
    const evil = { ...image('a'), url: 'javascript:alert(1)' };
    render(<Lightbox images={[evil]} start={0} onClose={() => {}} />);
    expect(screen.queryByRole('link', { hidden: true })).toBeNull();
  });

  it.each([
    [-60, 10, 1],
    [60, 10, -1],
    [50, 0, 0],
    [-60, 45, 0],
  ])('a swipe of %i×%i px steps %i', (dx, dy, step) => {
    expect(swipeStep(dx, dy)).toBe(step);
  });
});
