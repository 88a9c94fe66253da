// The table of contents beside the article: the outline's headings, the one
// scrolled past last marked current, a click scrolls its heading to the top.
import { useEffect, useState } from 'react';
import type { Editor } from '@tiptap/core';
import type { OutlineHeading } from '../../editor/outline';
import { translate } from '../../i18n/core';

const MIN_WIDTH = 880;
const TOP_SLACK = 24;

export interface TableOfContentsProps {
  headings: readonly OutlineHeading[];
  scrollArea: HTMLElement | null;
  editor: Editor | null;
}

function useWidth(element: HTMLElement | null): number {
  const [width, setWidth] = useState(0);
  useEffect(() => {
    if (!element) return;
    setWidth(element.clientWidth);
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(() => setWidth(element.clientWidth));
    observer.observe(element);
    return () => observer.disconnect();
  }, [element]);
  return width;
}

function surfaceHeadings(scrollArea: HTMLElement): HTMLElement[] {
  return Array.from(scrollArea.querySelectorAll<HTMLElement>('.editor-surface > :is(h1, h2, h3)'));
}

export function TableOfContents({ headings, scrollArea, editor }: TableOfContentsProps) {
  const width = useWidth(scrollArea);
  const [current, setCurrent] = useState(-1);
  const shown = headings.length >= 2 && width >= MIN_WIDTH;

  useEffect(() => {
    if (!scrollArea || !shown) return;
    let frame = 0;
    const update = () => {
      frame = 0;
      const limit = scrollArea.getBoundingClientRect().top + TOP_SLACK;
      let index = -1;
      surfaceHeadings(scrollArea).forEach((el, i) => {
        if (el.getBoundingClientRect().top <= limit) index = i;
      });
      setCurrent(index);
    };
    const onScroll = () => {
      if (!frame) frame = requestAnimationFrame(update);
    };
    update();
    scrollArea.addEventListener('scroll', onScroll, { passive: true });
    return () => {
      scrollArea.removeEventListener('scroll', onScroll);
      if (frame) cancelAnimationFrame(frame);
    };
  }, [scrollArea, shown, headings.length]);

  if (!shown) return null;
  const top = Math.min(...headings.map((h) => h.level));

  const jump = (heading: OutlineHeading) => {
    if (!editor || !scrollArea) return;
    const dom = editor.view.nodeDOM(heading.pos);
    if (!(dom instanceof HTMLElement)) return;
    const offset = () => dom.getBoundingClientRect().top - scrollArea.getBoundingClientRect().top;
    const reduced = window.matchMedia?.('(prefers-reduced-motion: reduce)').matches;
    scrollArea.scrollTo({
      top: scrollArea.scrollTop + offset(),
      behavior: reduced ? 'auto' : 'smooth',
    });
    // Blocks far from the screen are laid out with an estimated height until
    // they come near it, so the heading can move while the scroll runs: once
    // it has ended, put the heading exactly at the top.
    let tries = 0;
    const settle = () => {
      const left = offset();
      if (Math.abs(left) < 2 || tries++ > 5) return;
      scrollArea.scrollTo({ top: scrollArea.scrollTop + left });
      requestAnimationFrame(settle);
    };
    let done = false;
    const finish = () => {
      if (done) return;
      done = true;
      scrollArea.removeEventListener('scrollend', finish);
      requestAnimationFrame(settle);
    };
    scrollArea.addEventListener('scrollend', finish);
    setTimeout(finish, reduced ? 50 : 900);
  };

  return (
    <nav className="note-toc" aria-label={translate('note.toc')}>
      <h2 className="note-toc-title">{translate('note.toc')}</h2>
      <ul>
        {headings.map((heading, index) => (
          <li
            key={`${heading.pos}-${index}`}
            style={{ paddingLeft: `${(heading.level - top) * 12}px` }}
          >
            <button
              type="button"
              className={index === current ? 'note-toc-entry is-current' : 'note-toc-entry'}
              aria-current={index === current ? 'location' : undefined}
              onClick={() => jump(heading)}
            >
              {heading.text}
            </button>
          </li>
        ))}
      </ul>
    </nav>
  );
}
