// Markdown in → editor → Markdown out. Every case is checked twice: opened
// and saved untouched (must come back byte for byte), and written entirely by
// the serializer, as after edits everywhere (must mean the same when
// rendered, equal the documented normal form, and be a fixed point).
import { describe, expect, it } from 'vitest';
import { Editor } from '@tiptap/core';
import { Marked } from 'marked';
import { editorExtensions } from '../extensions';
import { documentToMarkdown } from './document';

const reference = new Marked({ gfm: true });
// Rendered and read back through the DOM, so "&copy;" and "©" compare equal.
function html(md: string): string {
  const div = document.createElement('div');
  div.innerHTML = reference.parse(md, { async: false });
  return div.innerHTML.replace(/\n+/g, '\n').trim();
}

function open(md: string) {
  return new Editor({ extensions: editorExtensions(md) });
}

function rewritten(md: string): string {
  const editor = open(md);
  const out = documentToMarkdown(editor.state.doc, null);
  editor.destroy();
  return out;
}

interface Case {
  name: string;
  md: string;
  /** The serializer's normal form, when it differs from the input (same meaning). */
  normal?: string;
  /** The rendering differs in form only (documented per case). */
  sameHtml?: false;
}

const cases: Case[] = [
  { name: 'ATX headings', md: '# One\n\n## Two\n\n###### Six' },
  {
    name: 'setext headings become ATX',
    md: 'Title\n=====\n\nSub\n---',
    normal: '# Title\n\n## Sub',
  },
  { name: 'heading with closing hashes', md: '# Hash \\#' },
  { name: 'emphasis, strong, strike', md: '*em* **strong** ~~gone~~ ***both***' },
  {
    name: 'underscore emphasis becomes stars',
    md: '_em_ and __strong__',
    normal: '*em* and **strong**',
  },
  { name: 'intraword underscores stay bare', md: 'snake_case_name' },
  { name: 'underline as HTML', md: 'an <u>underlined</u> word' },
  {
    name: 'code span with backticks inside',
    md: 'use `` a`b `` and ` `` ` here',
    normal: 'use ``a`b`` and ` `` ` here',
  },
  { name: 'fenced code with language', md: '```python\nprint(1)\n```' },
  {
    name: 'language aliases and letter case stay as written',
    md: '```ts\nlet a: number;\n```\n\n```js\nx()\n```\n\n```py\npass\n```\n\n```sh\nls\n```\n\n```yml\nk: v\n```\n\n```Python\nx\n```',
  },
  { name: 'fence holding a fence line', md: '````\n```\ninner\n```\n````' },
  { name: 'tilde fence becomes backticks', md: '~~~js\nx\n~~~', normal: '```js\nx\n```' },
  { name: 'info string after the language', md: '```js title="a.js"\nx\n```' },
  {
    name: 'indented code becomes fenced',
    md: '    indented\n    code',
    normal: '```\nindented\ncode\n```',
  },
  { name: 'empty code block', md: '```\n\n```' },
  { name: 'code block ending in a blank line', md: '```\na\n\n```' },
  { name: 'bullet lists with each marker', md: '- a\n- b\n\n* c\n* d\n\n+ e', sameHtml: false },
  { name: 'ordered lists, start and delimiter', md: '3. three\n4. four\n\n1) one\n2) two' },
  { name: 'nested lists', md: '- a\n  - b\n    1. c\n- d' },
  { name: 'loose list', md: '- a\n\n- b' },
  {
    name: 'loose ordered item holding code',
    md: '1. step\n\n   ```sh\n   run\n   ```\n2. next',
    normal: '1. step\n\n   ```sh\n   run\n   ```\n\n2. next',
  },
  { name: 'tight ordered item holding code', md: '1. step\n   ```sh\n   run\n   ```\n2. next' },
  { name: 'wide ordered marker', md: '10. ten\n\n    ```\n    x\n    ```' },
  { name: 'task list', md: '- [ ] open\n- [x] done\n  - [ ] nested' },
  { name: 'list mixing tasks and items', md: '- [x] done\n- plain' },
  { name: 'block quote', md: '> quoted\n>\n> > nested' },
  { name: 'table with alignment', md: '| a | b | c |\n| :--- | :---: | ---: |\n| 1 | 2 | 3 |' },
  { name: 'table with pipes in cells', md: '| a |\n| --- |\n| x \\| y |\n| `p\\|q` |' },
  {
    name: 'compact table gets padded',
    md: 'a|b\n-|-\n1|2',
    normal: '| a | b |\n| --- | --- |\n| 1 | 2 |',
  },
  { name: 'link with title', md: '[text](https://example.com/a "The title")' },
  { name: 'link destination with blanks', md: '[t](<https://e.com/a b>)' },
  { name: 'link destination with parentheses', md: '[t](https://e.com/a\\(b\\))' },
  { name: 'link text with brackets', md: '[a \\[b\\]](https://e.com)' },
  { name: 'title with quotes', md: '[t](https://e.com "say \\"hi\\"")' },
  { name: 'image with title', md: '![alt text](https://e.com/i.png "Img")' },
  { name: 'image alt with brackets', md: '![a \\[b\\]](https://e.com/i.png)' },
  { name: 'image inside text', md: 'see ![i](https://e.com/i.png) here' },
  { name: 'linked image', md: '[![badge](https://e.com/b.svg)](https://e.com)' },
  { name: 'autolink', md: '<https://example.com>' },
  {
    name: 'bare web address',
    md: 'go to https://example.com now',
    normal: 'go to <https://example.com> now',
  },
  { name: 'mail autolink', md: '<ann@example.com>' },
  { name: 'hard breaks', md: 'one\\\ntwo  \nthree' },
  { name: 'soft line breaks stay', md: 'first line\nsecond line\nthird' },
  { name: 'thematic break', md: 'a\n\n---\n\nb' },
  { name: 'HTML block', md: '<div class="x">\n<b>kept</b>\n</div>' },
  { name: 'HTML comment', md: '<!-- note -->' },
  { name: 'inline HTML', md: 'a <kbd>Ctrl</kbd> b<br>c' },
  {
    name: 'reference link and definition',
    md: '[a][r]\n\n[r]: https://e.com "T"',
    normal: '[a](https://e.com "T")\n\n[r]: https://e.com "T"',
  },
  { name: 'footnote', md: 'text[^1]\n\n[^1]: the note' },
  {
    name: 'link to another scheme stays as written',
    md: '[x](javascript:alert(1)) and [y](/relative)',
  },
  {
    name: 'line-start escapes',
    md: '\\# not a heading\n\n\\- not a list\n\n\\+ nor this\n\n1\\. nor this\n\n2\\) nor this\n\n\\> no quote',
  },
  { name: 'setext underline escapes', md: 'para\n\\===\n\nmore\n\\---' },
  {
    name: 'inline escapes',
    md: '\\*not em\\* \\_nor\\_ \\`code\\` \\[link\\] \\~x\\~ \\<b> a\\\\b',
  },
  {
    name: 'entities',
    md: '&copy; &amp; &lt;tag&gt; &#169; &#x263A; &nbsp;x',
    normal: '© & \\<tag> © ☺ &nbsp;x',
  },
  { name: 'entity-looking text', md: '\\&copy; stays literal' },
  {
    name: 'attachment references',
    md: '![scan.png](/api/v1/attachments/AbCdEf0123456789?v=p)\n\ntext /api/v1/attachments/AbCdEf0123456789 end',
  },
];

describe('Markdown round trip', () => {
  it.each(cases)('$name: opened and saved untouched comes back byte for byte', ({ md }) => {
    for (const text of [md, `${md}\n`, `\n\n${md}\n\n\n`]) {
      const editor = open(text);
      expect(editor.getMarkdown()).toBe(text);
      editor.destroy();
    }
  });

  it.each(cases)(
    '$name: rewritten in full means the same and is a fixed point',
    ({ md, normal, sameHtml }) => {
      const out = rewritten(md);
      expect(out).toBe(normal ?? md);
      if (sameHtml !== false) expect(html(out)).toBe(html(md));
      expect(rewritten(out)).toBe(out);
    },
  );
});
