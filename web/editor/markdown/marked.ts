// The editor's own Markdown lexer. A private instance, so that nothing the
// editor configures leaks into the read-only renderer or any other user of
// the shared `marked` object (and the other way round).
import { Lexer, Marked, type Token, type TokensList } from 'marked';

const lexerInstance = new Marked({ gfm: true, breaks: false, async: false });

export type { Token, TokensList };

/**
 * The smallest piece the block lexer is given at once. WebKit's regular
 * expressions scan the whole remaining text for several of marked's block
 * rules even though they are anchored at the start, so one pass over a 1 MB
 * note costs time quadratic in its length (over a minute in WebKitGTK against
 * well under a second in Chromium). Pieces of a few kilobytes keep every
 * attempt short. Can go when WebKit fails such rules at once.
 */
const PIECE = 4096;

/**
 * Lexes like `marked.lexer`, feeding the block lexer piece by piece. One
 * lexer sees every piece, so reference links defined anywhere in the note
 * resolve everywhere, and inline text is lexed after all blocks, as marked
 * does.
 */
export function lexMarkdown(src: string, piece = PIECE): TokensList {
  const lexer = new Lexer(lexerInstance.defaults);
  const text = src.replace(/\r\n|\r/g, '\n');
  for (const part of pieces(text, piece)) lexer.blockTokens(part, lexer.tokens);
  for (const { src: inline, tokens } of lexer.inlineQueue) lexer.inlineTokens(inline, tokens);
  lexer.inlineQueue = [];
  return lexer.tokens;
}

const FENCE = /^ {0,3}(`{3,}|~{3,})/;
const BLANK = /^[ \t]*$/;
// Raw HTML blocks that blank lines do not end, with what ends each.
const HTML_BLOCKS: [RegExp, RegExp][] = [
  [/^ {0,3}<(script|pre|style|textarea)(\s|>|$)/i, /<\/(script|pre|style|textarea)>/i],
  [/^ {0,3}<!--/, /-->/],
  [/^ {0,3}<\?/, /\?>/],
  [/^ {0,3}<![A-Za-z]/, />/],
  [/^ {0,3}<!\[CDATA\[/, /\]\]>/],
];

/**
 * Splits the note only where every block has certainly ended: after blank
 * lines, before a line that starts with a letter (no list item, quote, table,
 * indented code or lazy continuation goes on there), outside fenced code and
 * raw HTML blocks. The pieces hold the text unchanged, so the tokens and their
 * raw text are those of a single pass.
 */
export function pieces(text: string, piece: number): string[] {
  if (text.length <= piece) return [text];
  const out: string[] = [];
  let start = 0;
  let fence: string | null = null;
  let htmlEnd: RegExp | null = null;
  let previousBlank = false;
  for (let at = 0; at < text.length;) {
    const next = text.indexOf('\n', at);
    const end = next < 0 ? text.length : next + 1;
    const line = text.slice(at, next < 0 ? text.length : next);
    if (fence) {
      const close = FENCE.exec(line);
      const mark = close?.[1];
      if (
        mark &&
        mark[0] === fence[0] &&
        mark.length >= fence.length &&
        BLANK.test(line.slice(close[0].length))
      )
        fence = null;
    } else if (htmlEnd) {
      if (htmlEnd.test(line)) htmlEnd = null;
    } else {
      if (previousBlank && at - start >= piece && /^\p{L}/u.test(line)) {
        out.push(text.slice(start, at));
        start = at;
      }
      const open = FENCE.exec(line);
      if (open) fence = open[1] ?? null;
      else {
        const html = HTML_BLOCKS.find(([begin]) => begin.test(line));
        if (html && !html[1].test(line.slice(line.indexOf('<') + 1))) htmlEnd = html[1];
      }
    }
    previousBlank = BLANK.test(line);
    at = end;
  }
  out.push(text.slice(start));
  return out;
}
