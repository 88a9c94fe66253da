// Piecewise lexing must give exactly the tokens of one marked pass: the
// document and the verbatim write-back are built from their raw text.
import { describe, expect, it } from 'vitest';
import { Marked } from 'marked';
import { lexMarkdown, pieces } from './marked';

const single = new Marked({ gfm: true, breaks: false, async: false });

// Blocks whose end a careless split would move: loose lists, code and HTML
// holding blank lines, lazy quotes, setext headings, and a reference link
// used pieces before its definition.
const blocks = [
  'Plain paragraph with [a link][far] and *emphasis*.',
  '- one\n\n- two\n\n  still two\n\nafter the list',
  '1. first\n2. second\n\n   continued',
  '```js\nconst a = 1;\n\nletters after a blank line\n```',
  '~~~~\ncode\n\nText\n~~~\nstill code\n~~~~',
  '<!-- note\n\nText inside the comment\n-->',
  '<pre>\nkept\n\nText inside pre\n</pre>',
  '> quoted\nlazy line\n\nText after the quote',
  'Setext heading\n===',
  '| a | b |\n| - | - |\n| 1 | 2 |',
  '    indented code\n\n    more code',
  'Line one\r\nline two\r\n\r\nText after CRLF',
  '- item\n\n\n\nText after several blank lines',
];

describe('lexMarkdown', () => {
  const note =
    Array.from({ length: 40 }, (_, i) => blocks[(i * 7) % blocks.length]).join('\n\n') +
    '\n\n[far]: https://example.com\n';

  it.each([16, 64, 300])('gives the tokens of one pass with pieces of %i characters', (size) => {
    expect(pieces(note.replace(/\r\n?/g, '\n'), size).length).toBeGreaterThan(3);
    expect(lexMarkdown(note, size)).toEqual(single.lexer(note));
  });

  it('never splits inside fenced code or raw HTML', () => {
    const inside = blocks.slice(3, 7).join('\n\n') + '\n\n';
    expect(pieces(inside + 'After', 1)).toEqual([inside, 'After']);
  });
});
