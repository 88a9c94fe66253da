// What users type must read back as what they typed: text that looks like
// Markdown, code that holds fences, awkward link addresses. Each case builds
// the document directly, writes it, reads it back and compares the nodes.
import { afterEach, describe, expect, it } from 'vitest';
import { Editor, type JSONContent } from '@tiptap/core';
import { editorExtensions } from '../extensions';

let editor: Editor | null = null;
afterEach(() => {
  editor?.destroy();
  editor = null;
});

function roundTrip(content: JSONContent[]): { md: string; back: JSONContent[] } {
  editor = new Editor({ extensions: editorExtensions('') });
  editor.commands.setContent({ type: 'doc', content });
  const md = editor.getMarkdown();
  const again = new Editor({ extensions: editorExtensions(md) });
  const back = again.getJSON().content ?? [];
  // A second save of the read-back document changes nothing.
  expect(again.getMarkdown()).toBe(md);
  again.destroy();
  return { md, back };
}

const paragraph = (text: string): JSONContent => ({
  type: 'paragraph',
  content: [{ type: 'text', text }],
});

describe('typed text that looks like Markdown stays text', () => {
  it.each([
    '# not a heading',
    '###### six',
    '- not a list',
    '+ nor this',
    '* nor this',
    '1. not ordered',
    '1) nor this',
    '> not a quote',
    '---',
    '***',
    '===',
    '    four spaces are not code',
    '\tnor is a tab',
    '```not a fence',
    '~~~ nor this',
    '| a | b |',
    '<div>not html</div>',
    '<https://example.com> is not a link',
    '[x](https://e.com) is not a link',
    '![x](https://e.com/i.png) is not an image',
    '*a* _b_ **c** ~~d~~ `e`',
    'a\\b \\* back\\\\slashes',
    '&copy; &amp; &#169; stay literal',
    'non\u00a0breaking',
    '[^1] footnote-looking',
    'ends with hashes ##',
  ])('%j', (text) => {
    const { back } = roundTrip([paragraph(text)]);
    expect(back).toEqual([paragraph(text)]);
  });

  it('a line break followed by Markdown-looking text', () => {
    const content: JSONContent[] = [
      {
        type: 'paragraph',
        content: [
          { type: 'text', text: 'first' },
          { type: 'hardBreak', attrs: { style: 'soft' } },
          { type: 'text', text: '=== and' },
          { type: 'hardBreak' },
          { type: 'text', text: '- more' },
        ],
      },
    ];
    const { md, back } = roundTrip(content);
    expect(md).toBe('first\n\\=== and\\\n\\- more');
    expect(back).toEqual([
      {
        type: 'paragraph',
        content: [
          { type: 'text', text: 'first' },
          { type: 'hardBreak', attrs: { style: 'soft' } },
          { type: 'text', text: '=== and' },
          { type: 'hardBreak', attrs: { style: 'backslash' } },
          { type: 'text', text: '- more' },
        ],
      },
    ]);
  });

  it('a heading ending in hashes keeps them', () => {
    const heading = {
      type: 'heading',
      attrs: { level: 2 },
      content: [{ type: 'text', text: 'C #' }],
    };
    expect(roundTrip([heading]).back).toEqual([heading]);
  });
});

describe('code blocks: the fence rule is a fixed point', () => {
  it.each(['', '\n', 'a\n', '\n\nb', '```', 'x\n````\ny', '`', 'tab\tand trailing  '])(
    '%j',
    (text) => {
      const block: JSONContent = {
        type: 'codeBlock',
        attrs: { language: 'js', info: '' },
        content: text ? [{ type: 'text', text }] : undefined,
      };
      const { md, back } = roundTrip([block]);
      expect(back).toEqual([block]);
      const fence = /^`+/.exec(md)?.[0] ?? '';
      const longest = Math.max(0, ...(text.match(/`+/g) ?? []).map((r) => r.length));
      expect(fence.length).toBe(Math.max(3, longest + 1));
    },
  );

  it('inside an ordered list item the code does not gain indentation', () => {
    const list: JSONContent = {
      type: 'orderedList',
      attrs: { start: 9, type: null, delimiter: '.', tight: true },
      content: [
        {
          type: 'listItem',
          content: [
            paragraph('step'),
            {
              type: 'codeBlock',
              attrs: { language: null, info: '' },
              content: [{ type: 'text', text: ' x\n  y' }],
            },
          ],
        },
        { type: 'listItem', content: [paragraph('ten')] },
      ],
    };
    expect(roundTrip([list]).back).toEqual([list]);
  });
});

describe('links and images with awkward addresses', () => {
  const linked = (href: string, title: string | null, text = 'label'): JSONContent => ({
    type: 'paragraph',
    content: [
      {
        type: 'text',
        text,
        marks: [
          {
            type: 'link',
            attrs: {
              href,
              title,
              target: '_blank',
              rel: 'noopener noreferrer nofollow',
              class: null,
            },
          },
        ],
      },
    ],
  });

  it.each([
    ['https://e.com/a b', null],
    ['https://e.com/a(b', null],
    ['https://e.com/a)b', 'with "quotes"'],
    ['https://e.com/<x>', null],
    ['https://e.com/a\\b', 'back\\slash'],
    ['https://e.com/?q=&amp;', null],
    ['https://e.com/]', '[brackets]'],
  ])('link %j with title %j', (href, title) => {
    expect(roundTrip([linked(href, title, 'a [b] c')]).back).toEqual([
      linked(href, title, 'a [b] c'),
    ]);
  });

  it.each([
    ['https://e.com/i j.png', 'alt ] with [ brackets', 'T "q"'],
    ['https://e.com/(1).png', 'a\\b *c*', null],
  ])('image %j', (src, alt, title) => {
    const image: JSONContent = {
      type: 'image',
      attrs: { src, alt, title, width: null, height: null },
    };
    expect(roundTrip([image]).back).toEqual([image]);
  });

  it('only web and mail addresses become links in the editor', () => {
    editor = new Editor({ extensions: editorExtensions('text') });
    editor.commands.selectAll();
    for (const href of ['javascript:alert(1)', 'data:text/html,x', 'file:///etc/passwd']) {
      editor.commands.setLink({ href });
      expect(editor.getMarkdown()).toBe('text');
    }
    editor.commands.setLink({ href: 'mailto:a@b.c' });
    expect(editor.getMarkdown()).toBe('[text](mailto:a@b.c)');
  });
});

describe('editing one block rewrites only that block', () => {
  it('keeps the untouched blocks byte for byte', () => {
    const md = 'Title\n=====\n\n* one\n* two\n\n__keep__ me\n\n+ a';
    editor = new Editor({ extensions: editorExtensions(md) });
    // Put the cursor at the end of "__keep__ me" and type.
    let end = 0;
    editor.state.doc.forEach((node, offset, index) => {
      if (index === 2) end = offset + node.nodeSize - 1;
    });
    editor.chain().setTextSelection(end).insertContent('!').run();
    expect(editor.getMarkdown()).toBe('Title\n=====\n\n* one\n* two\n\n**keep** me!\n\n+ a');
  });

  it('a paragraph removed between two lists keeps them apart', () => {
    editor = new Editor({ extensions: editorExtensions('- a\n\ntext\n\n- b') });
    let from = 0;
    let to = 0;
    editor.state.doc.forEach((node, offset, index) => {
      if (index === 1) [from, to] = [offset, offset + node.nodeSize];
    });
    editor.chain().deleteRange({ from, to }).run();
    const md = editor.getMarkdown();
    const again = new Editor({ extensions: editorExtensions(md) });
    expect(again.getJSON().content?.map((n) => n.type)).toEqual(['bulletList', 'bulletList']);
    again.destroy();
  });
});
