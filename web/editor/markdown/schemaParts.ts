// Schema pieces that exist only so Markdown survives the editor: verbatim
// blocks and inline runs for what the editor cannot represent (raw HTML,
// footnotes, reference definitions, unsafe links), an inline image for images
// inside running text, and attributes that remember how lists, breaks, cells
// and code fences were written.
import { Extension, Node, mergeAttributes } from '@tiptap/core';
import { translate } from '../../i18n/core';
import '../../i18n/catalogue/later/editor';

/** Markdown kept exactly as written, shown read-only as its source. */
export const VerbatimBlock = Node.create({
  name: 'mdBlock',
  group: 'block',
  atom: true,
  selectable: true,
  draggable: false,
  addAttributes() {
    return { raw: { default: '' } };
  },
  parseHTML() {
    return [
      {
        tag: 'pre[data-md-verbatim]',
        getAttrs: (el) => ({ raw: (el as HTMLElement).textContent ?? '' }),
      },
    ];
  },
  renderHTML({ node }) {
    return [
      'pre',
      {
        'data-md-verbatim': '',
        class: 'md-verbatim',
        contenteditable: 'false',
        title: translate('editor.verbatim'),
      },
      node.attrs.raw as string,
    ];
  },
});

export const VerbatimInline = Node.create({
  name: 'mdInline',
  group: 'inline',
  inline: true,
  atom: true,
  selectable: true,
  addAttributes() {
    return { raw: { default: '' } };
  },
  parseHTML() {
    return [
      {
        tag: 'code[data-md-verbatim]',
        getAttrs: (el) => ({ raw: (el as HTMLElement).textContent ?? '' }),
      },
    ];
  },
  renderHTML({ node }) {
    return [
      'code',
      {
        'data-md-verbatim': '',
        class: 'md-verbatim-inline',
        contenteditable: 'false',
        title: translate('editor.verbatim'),
      },
      node.attrs.raw as string,
    ];
  },
});

/** An image inside a line of text (a paragraph holding only an image becomes a block image). */
export const InlineImage = Node.create({
  name: 'inlineImage',
  group: 'inline',
  inline: true,
  atom: true,
  draggable: true,
  addAttributes() {
    return {
      src: { default: null },
      alt: { default: null },
      title: { default: null },
    };
  },
  parseHTML() {
    return [{ tag: 'img[data-inline-image]' }];
  },
  renderHTML({ HTMLAttributes }) {
    return [
      'img',
      mergeAttributes(HTMLAttributes, {
        'data-inline-image': '',
        referrerpolicy: 'no-referrer',
        loading: 'lazy',
      }),
    ];
  },
});

const notRendered = { rendered: false } as const;

/** How a list, break, cell or fence was written, so an edit elsewhere keeps it. */
export const MarkdownAttributes = Extension.create({
  name: 'markdownAttributes',
  addGlobalAttributes() {
    return [
      {
        types: ['bulletList', 'taskList'],
        attributes: { marker: { default: '-', ...notRendered } },
      },
      {
        types: ['orderedList'],
        attributes: { delimiter: { default: '.', ...notRendered } },
      },
      {
        types: ['bulletList', 'orderedList', 'taskList'],
        attributes: { tight: { default: true, ...notRendered } },
      },
      {
        types: ['hardBreak'],
        // "soft": a plain line break inside a paragraph (kept as a line break
        // on screen and on disk); "backslash" or "spaces": a hard break.
        attributes: { style: { default: 'backslash', ...notRendered } },
      },
      {
        types: ['tableCell', 'tableHeader'],
        attributes: {
          align: {
            default: null,
            parseHTML: (el: HTMLElement) => el.getAttribute('data-align'),
            renderHTML: (attrs: Record<string, unknown>) =>
              attrs.align ? { 'data-align': attrs.align as string } : {},
          },
        },
      },
      {
        types: ['codeBlock'],
        attributes: { info: { default: '', ...notRendered } },
      },
    ];
  },
});
