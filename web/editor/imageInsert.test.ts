import { afterEach, describe, expect, it } from 'vitest';
import { Editor } from '@tiptap/core';
import { editorExtensions } from './extensions';
import { NoInlineImage, insertImages } from './imageInsert';
import { linkTarget } from './linkTarget';
import { computeOutline } from './outline';

let editor: Editor | null = null;
afterEach(() => editor?.destroy());

const file = (name: string) => new File(['x'], name, { type: 'image/png' });

describe('inserting images one after another', () => {
  it.each([
    {
      name: 'a failure stops the batch and keeps the images already in',
      outcomes: ['ok', 'fail', 'ok'],
      uploaded: ['a.png', 'b.png'],
      inserted: ['a.png'],
      problem: { kind: 'failed', message: 'disk full', noInline: 0 },
    },
    {
      name: 'an image that cannot be shown inline does not stop the batch',
      outcomes: ['ok', 'noInline', 'ok'],
      uploaded: ['a.png', 'b.png', 'c.png'],
      inserted: ['a.png', 'c.png'],
      problem: { kind: 'noInline', count: 1 },
    },
    {
      name: 'a failure without a message reports the fallback text',
      outcomes: ['empty'],
      uploaded: ['a.png'],
      inserted: [],
      problem: { kind: 'failed', message: 'Upload failed', noInline: 0 },
    },
  ])('$name', async ({ outcomes, uploaded, inserted, problem }) => {
    editor = new Editor({ extensions: editorExtensions('') });
    const sent: string[] = [];
    const files = outcomes.map((_, i) => file(`${'abc'[i]}.png`));
    const result = await insertImages(
      editor,
      files,
      async (f) => {
        const outcome = outcomes[sent.length];
        sent.push(f.name);
        if (outcome === 'fail') throw new Error('disk full');
        if (outcome === 'empty') throw new Error('');
        if (outcome === 'noInline') throw new NoInlineImage();
        return `https://media.test/${f.name}`;
      },
      'Upload failed',
    );
    expect(sent).toEqual(uploaded);
    const images: string[] = [];
    editor.state.doc.descendants((n) => {
      if (n.type.name === 'image') images.push(String(n.attrs.alt));
    });
    expect(images).toEqual(inserted);
    expect(result).toEqual(problem);
  });
});

describe('link dialog addresses', () => {
  it.each([
    ['example.com/a', 'https://example.com/a'],
    ['HTTP://Example.com', 'HTTP://Example.com'],
    ['mailto:ann@example.com', 'mailto:ann@example.com'],
    ['  https://e.com  ', 'https://e.com'],
    ['javascript:alert(1)', 'https://javascript:alert(1)'],
  ])('%j → %j', (text, href) => expect(linkTarget(text)).toBe(href));
});

describe('outline', () => {
  it('lists non-blank headings of levels 1 to 3 and counts characters without white space', () => {
    editor = new Editor({
      extensions: editorExtensions('# One\n\n####  Four\n\n## \u00a0 \n\n### Three  \n\na b\tc'),
    });
    const outline = computeOutline(editor.state.doc);
    expect(outline.headings.map(({ level, text }) => [level, text])).toEqual([
      [1, 'One'],
      [3, 'Three'],
    ]);
    expect(outline.chars).toBe('OneFourThreeabc'.length);
  });
});
