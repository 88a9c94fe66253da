// Markdown → editor document (as JSON). One document block per top-level
// Markdown block, each remembering its source text, so that blocks the user
// never touches are written back exactly as they were read.
import type { JSONContent } from '@tiptap/core';
import type { Token, Tokens } from 'marked';
import { lexMarkdown } from './marked';
import { decodeEntities, unescapeMarkdown } from './entities';

export interface SourceBlock {
  /** The block's own text, without the blank lines after it. */
  raw: string;
  /** The blank lines (and anything else) between this block and the next. */
  trailer: string;
}

export interface ParsedMarkdown {
  doc: JSONContent;
  /** Source of each top-level block, by index in `doc.content`. */
  blocks: SourceBlock[];
  /** Blank lines before the first block. */
  leading: string;
  endsWithNewline: boolean;
}

type Mark = { type: string; attrs?: Record<string, unknown> };

const SAFE_LINK = /^(https?:|mailto:)/i;

/** Only web and mail addresses become links; anything else stays as written. */
export function isSafeHref(href: string): boolean {
  return SAFE_LINK.test(href.trim());
}

function textNode(text: string, marks: Mark[]): JSONContent[] {
  if (!text) return [];
  const out: JSONContent[] = [];
  const lines = text.split('\n');
  lines.forEach((line, index) => {
    if (index > 0) out.push({ type: 'hardBreak', attrs: { style: 'soft' }, marks: copy(marks) });
    if (line) out.push(withMarks({ type: 'text', text: line }, marks));
  });
  return out;
}

function copy(marks: Mark[]): Mark[] | undefined {
  return marks.length ? marks.map((m) => ({ ...m })) : undefined;
}

function withMarks(node: JSONContent, marks: Mark[]): JSONContent {
  const m = copy(marks);
  return m ? { ...node, marks: m } : node;
}

function verbatimInline(raw: string, marks: Mark[]): JSONContent {
  return withMarks({ type: 'mdInline', attrs: { raw } }, marks);
}

function hasClosingUnderline(tokens: Token[], from: number): boolean {
  let depth = 0;
  for (let i = from + 1; i < tokens.length; i++) {
    const t = tokens[i];
    if (t?.type !== 'html') continue;
    const raw = t.raw.trim().toLowerCase();
    if (raw === '<u>') depth++;
    else if (raw === '</u>') {
      if (depth === 0) return true;
      depth--;
    }
  }
  return false;
}

function inline(tokens: Token[] | undefined, marks: Mark[]): JSONContent[] {
  if (!tokens) return [];
  const out: JSONContent[] = [];
  let current = marks;
  // Underline has no Markdown form; it is written as <u>…</u> and read back
  // from matching pairs. An unmatched tag stays verbatim.
  const underlineStack: boolean[] = [];
  for (let i = 0; i < tokens.length; i++) {
    const token = tokens[i];
    if (!token) continue;
    switch (token.type) {
      case 'text': {
        const t = token as Tokens.Text;
        if (t.tokens && t.tokens.length && !(t.tokens.length === 1 && t.tokens[0] === t)) {
          out.push(...inline(t.tokens, current));
        } else {
          out.push(...textNode(decodeEntities(t.text), current));
        }
        break;
      }
      case 'escape':
        out.push(...textNode((token as Tokens.Escape).text, current));
        break;
      case 'strong':
        out.push(...inline((token as Tokens.Strong).tokens, [...current, { type: 'bold' }]));
        break;
      case 'em':
        out.push(...inline((token as Tokens.Em).tokens, [...current, { type: 'italic' }]));
        break;
      case 'del':
        out.push(...inline((token as Tokens.Del).tokens, [...current, { type: 'strike' }]));
        break;
      case 'codespan': {
        const text = decodeCodeSpan(token as Tokens.Codespan);
        if (text) out.push(withMarks({ type: 'text', text }, [...current, { type: 'code' }]));
        else out.push(verbatimInline(token.raw, current));
        break;
      }
      case 'br': {
        const style = token.raw.startsWith('\\') ? 'backslash' : 'spaces';
        out.push(withMarks({ type: 'hardBreak', attrs: { style } }, current));
        break;
      }
      case 'link': {
        const t = token as Tokens.Link;
        // Footnote references look like reference links to marked; they and
        // links to anything but web or mail addresses stay as written.
        if (t.raw.startsWith('[^') || !isSafeHref(t.href)) {
          out.push(verbatimInline(t.raw, current));
          break;
        }
        const link: Mark = {
          type: 'link',
          attrs: {
            href: unescapeMarkdown(t.href),
            title: t.title ? unescapeMarkdown(t.title) : null,
          },
        };
        const inner = inline(t.tokens, [...current, link]);
        if (inner.length) out.push(...inner);
        else out.push(verbatimInline(t.raw, current));
        break;
      }
      case 'image': {
        const t = token as Tokens.Image;
        out.push(
          withMarks(
            {
              type: 'inlineImage',
              attrs: {
                src: unescapeMarkdown(t.href),
                alt: unescapeMarkdown(t.text),
                title: t.title ? unescapeMarkdown(t.title) : null,
              },
            },
            current,
          ),
        );
        break;
      }
      case 'html': {
        const raw = token.raw.trim().toLowerCase();
        if (raw === '<u>' && hasClosingUnderline(tokens, i)) {
          underlineStack.push(true);
          current = [...current, { type: 'underline' }];
          break;
        }
        if (raw === '</u>' && underlineStack.length) {
          underlineStack.pop();
          const at = current.map((m) => m.type).lastIndexOf('underline');
          current = current.filter((_, index) => index !== at);
          break;
        }
        out.push(verbatimInline(token.raw, current));
        break;
      }
      case 'checkbox':
        // Handled by the list item.
        break;
      default:
        out.push(verbatimInline(token.raw, current));
    }
  }
  return out;
}

function decodeCodeSpan(token: Tokens.Codespan): string {
  // marked has already stripped the fence and one padding space; the text is
  // literal apart from escaped pipes inside table cells.
  return token.text;
}

function paragraphFrom(tokens: Token[] | undefined): JSONContent {
  const content = inline(tokens, []);
  return content.length ? { type: 'paragraph', content } : { type: 'paragraph' };
}

function listMarker(raw: string): string {
  const m = /^\s*([-+*])/.exec(raw);
  return m?.[1] ?? '-';
}

function orderedDelimiter(raw: string): string {
  const m = /^\s*\d+([.)])/.exec(raw);
  return m?.[1] ?? '.';
}

function checkboxPrefix(item: Tokens.ListItem, content: JSONContent[]): JSONContent[] {
  // A task item inside a list that is not all tasks keeps its box as written.
  const box: JSONContent = { type: 'mdInline', attrs: { raw: item.checked ? '[x]' : '[ ]' } };
  const first = content[0];
  if (first?.type === 'paragraph') {
    return [
      { ...first, content: [box, { type: 'text', text: ' ' }, ...(first.content ?? [])] },
      ...content.slice(1),
    ];
  }
  return [{ type: 'paragraph', content: [box] }, ...content];
}

function listItemContent(item: Tokens.ListItem): JSONContent[] {
  const content = blocks(item.tokens.filter((t) => t.type !== 'checkbox'));
  if (content[0]?.type !== 'paragraph') content.unshift({ type: 'paragraph' });
  return content;
}

function list(token: Tokens.List): JSONContent {
  const tight = !token.loose;
  const allTasks = !token.ordered && token.items.length > 0 && token.items.every((i) => i.task);
  if (allTasks) {
    return {
      type: 'taskList',
      attrs: { marker: listMarker(token.raw), tight },
      content: token.items.map((item) => ({
        type: 'taskItem',
        attrs: { checked: !!item.checked },
        content: listItemContent(item),
      })),
    };
  }
  const items = token.items.map((item) => {
    const content = listItemContent(item);
    return { type: 'listItem', content: item.task ? checkboxPrefix(item, content) : content };
  });
  if (token.ordered) {
    const start = typeof token.start === 'number' ? token.start : 1;
    return {
      type: 'orderedList',
      attrs: { start, delimiter: orderedDelimiter(token.raw), tight },
      content: items,
    };
  }
  return { type: 'bulletList', attrs: { marker: listMarker(token.raw), tight }, content: items };
}

function cell(type: 'tableHeader' | 'tableCell', c: Tokens.TableCell): JSONContent {
  return { type, attrs: { align: c.align }, content: [paragraphFrom(c.tokens)] };
}

function table(token: Tokens.Table): JSONContent {
  const rows: JSONContent[] = [
    { type: 'tableRow', content: token.header.map((c) => cell('tableHeader', c)) },
    ...token.rows.map((row) => ({
      type: 'tableRow',
      content: token.header.map((_, index) =>
        cell('tableCell', row[index] ?? { text: '', tokens: [], header: false, align: null }),
      ),
    })),
  ];
  return { type: 'table', content: rows };
}

function codeBlock(token: Tokens.Code): JSONContent {
  const info = (token.lang ?? '').trim();
  const [language = '', ...rest] = info.split(/\s+/);
  const text = token.text;
  return {
    type: 'codeBlock',
    attrs: { language: language ? unescapeMarkdown(language) : null, info: rest.join(' ') },
    content: text ? [{ type: 'text', text }] : undefined,
  };
}

function onlyImage(content: JSONContent[]): JSONContent | null {
  if (content.length !== 1) return null;
  const [node] = content;
  return node?.type === 'inlineImage' && !node.marks ? { type: 'image', attrs: node.attrs } : null;
}

function block(token: Token): JSONContent | null {
  switch (token.type) {
    case 'space':
      return null;
    case 'paragraph': {
      const content = inline((token as Tokens.Paragraph).tokens, []);
      return (
        onlyImage(content) ??
        (content.length ? { type: 'paragraph', content } : { type: 'paragraph' })
      );
    }
    case 'text':
      return paragraphFrom(
        (token as Tokens.Text).tokens ?? [{ ...token, tokens: undefined } as Token],
      );
    case 'heading': {
      const t = token as Tokens.Heading;
      const content = inline(t.tokens, []);
      return {
        type: 'heading',
        attrs: { level: t.depth },
        content: content.length ? content : undefined,
      };
    }
    case 'code':
      return codeBlock(token as Tokens.Code);
    case 'hr':
      return { type: 'horizontalRule' };
    case 'blockquote': {
      const content = blocks((token as Tokens.Blockquote).tokens);
      return { type: 'blockquote', content: content.length ? content : [{ type: 'paragraph' }] };
    }
    case 'list':
      return list(token as Tokens.List);
    case 'table':
      return table(token as Tokens.Table);
    default:
      // HTML blocks, reference definitions, footnotes and whatever else the
      // editor has no node for: kept exactly as written.
      return { type: 'mdBlock', attrs: { raw: token.raw.replace(/\n+$/, '') } };
  }
}

function blocks(tokens: Token[]): JSONContent[] {
  const out: JSONContent[] = [];
  for (const token of tokens) {
    const node = block(token);
    if (node) out.push(node);
  }
  return out;
}

export function parseMarkdown(markdown: string): ParsedMarkdown {
  const src = markdown.replace(/\r\n?/g, '\n');
  const tokens = lexMarkdown(src);
  const content: JSONContent[] = [];
  const sources: SourceBlock[] = [];
  let leading = '';
  for (const token of tokens) {
    const node = block(token);
    if (!node) {
      const last = sources[sources.length - 1];
      if (last) last.trailer += token.raw;
      else leading += token.raw;
      continue;
    }
    const core = token.raw.replace(/\n+$/, '');
    content.push(node);
    sources.push({ raw: core, trailer: token.raw.slice(core.length) });
  }
  return {
    doc: { type: 'doc', content: content.length ? content : [{ type: 'paragraph' }] },
    blocks: content.length ? sources : [],
    leading,
    endsWithNewline: src.endsWith('\n'),
  };
}
