// Editor document → Markdown. Blocks are written in one canonical form
// (ATX headings, "*" emphasis, fenced code, pipe tables); the list markers,
// ordered delimiters, looseness, break style and cell alignment that were read
// are kept through node attributes.
import type { Mark, Node as PMNode } from '@tiptap/pm/model';
import {
  codeFence,
  codeSpan,
  escapeHeadingEnd,
  escapeLineStart,
  escapeText,
  imageAlt,
  linkDestination,
  linkTitle,
  type TextContext,
} from './escape';

const MARK_ORDER: Record<string, number> = { link: 0, bold: 1, italic: 2, strike: 3, underline: 4 };

const OPEN: Record<string, string> = { bold: '**', italic: '*', strike: '~~', underline: '<u>' };
const CLOSE: Record<string, string> = { bold: '**', italic: '*', strike: '~~', underline: '</u>' };

function openMark(mark: Mark): string {
  return mark.type.name === 'link' ? '[' : (OPEN[mark.type.name] ?? '');
}

function closeMark(mark: Mark): string {
  if (mark.type.name !== 'link') return CLOSE[mark.type.name] ?? '';
  const href = String(mark.attrs.href ?? '');
  return `](${linkDestination(href)}${linkTitle(mark.attrs.title as string | null)})`;
}

interface InlineContext extends TextContext {
  /** Headings hold one line: breaks become spaces. */
  singleLine?: boolean;
}

interface Piece {
  node: PMNode;
  text?: string;
  marks: readonly Mark[];
}

function sortedMarks(marks: readonly Mark[]): Mark[] {
  return marks
    .filter((m) => m.type.name !== 'code')
    .sort((a, b) => (MARK_ORDER[a.type.name] ?? 9) - (MARK_ORDER[b.type.name] ?? 9));
}

function shared(marks: readonly Mark[], other: readonly Mark[] | undefined): Mark[] {
  if (!other) return [];
  return marks.filter((m) => other.some((o) => o.eq(m)));
}

/**
 * Emphasis cannot open before or close after a blank, so blanks at the edge
 * of a marked run move outside the marks that do not continue past them.
 */
function pieces(parent: PMNode): Piece[] {
  const nodes: PMNode[] = [];
  parent.forEach((child) => nodes.push(child));
  const out: Piece[] = [];
  nodes.forEach((node, index) => {
    if (!node.isText || node.marks.length === 0 || node.marks.some((m) => m.type.name === 'code')) {
      out.push({ node, text: node.text, marks: node.marks });
      return;
    }
    const text = node.text ?? '';
    const lead = /^\s+/.exec(text)?.[0] ?? '';
    const trail = lead.length === text.length ? '' : (/\s+$/.exec(text)?.[0] ?? '');
    const core = text.slice(lead.length, text.length - trail.length);
    if (lead) out.push({ node, text: lead, marks: shared(node.marks, nodes[index - 1]?.marks) });
    if (core) out.push({ node, text: core, marks: node.marks });
    if (trail) out.push({ node, text: trail, marks: shared(node.marks, nodes[index + 1]?.marks) });
  });
  return out;
}

/** A link whose text is its own address is written as an autolink: <https://…>. */
function autolink(
  piece: Piece,
  before: Piece | undefined,
  after: Piece | undefined,
): string | null {
  const link = piece.marks.find((m) => m.type.name === 'link');
  if (!link || !piece.node.isText || piece.marks.some((m) => m.type.name === 'code')) return null;
  if (before?.marks.some((m) => m.eq(link)) || after?.marks.some((m) => m.eq(link))) return null;
  if (link.attrs.title) return null;
  const href = String(link.attrs.href ?? '');
  const text = piece.text ?? '';
  if (/[\s<>]/.test(href) || /[\s<>]/.test(text)) return null;
  if (text === href && /^[a-z][a-z0-9+.-]{1,31}:/i.test(href)) return `<${href}>`;
  if (href === `mailto:${text}` && /^[^@\\]+@[^@\\]+$/.test(text)) return `<${text}>`;
  return null;
}

export function serializeInline(parent: PMNode, context: InlineContext = {}): string {
  let out = '';
  let atLineStart = !context.table;
  const stack: Mark[] = [];

  const emitText = (text: string) => {
    if (!text) return;
    let escaped = escapeText(text, context);
    if (atLineStart) escaped = escapeLineStart(escaped);
    out += escaped;
    atLineStart = false;
  };

  const all = pieces(parent);
  all.forEach((piece, index) => {
    const auto = autolink(piece, all[index - 1], all[index + 1]);
    const wanted = sortedMarks(
      auto ? piece.marks.filter((m) => m.type.name !== 'link') : piece.marks,
    );
    let keep = 0;
    while (keep < stack.length && keep < wanted.length && stack[keep]?.eq(wanted[keep] as Mark))
      keep++;
    while (stack.length > keep) out += closeMark(stack.pop() as Mark);
    for (const mark of wanted.slice(keep)) {
      out += openMark(mark);
      stack.push(mark);
      atLineStart = false;
    }
    const { node } = piece;
    if (auto) {
      out += auto;
      atLineStart = false;
      return;
    }
    if (node.isText) {
      if (node.marks.some((m) => m.type.name === 'code')) {
        out += codeSpan(piece.text ?? '', context);
        atLineStart = false;
      } else {
        emitText(piece.text ?? '');
      }
      return;
    }
    switch (node.type.name) {
      case 'hardBreak': {
        if (context.singleLine) {
          out += ' ';
        } else if (context.table) {
          out += '<br>';
        } else {
          const style = node.attrs.style as string;
          out += style === 'soft' ? '\n' : style === 'spaces' ? '  \n' : '\\\n';
          atLineStart = true;
        }
        break;
      }
      case 'inlineImage':
      case 'image':
        out += image(node);
        atLineStart = false;
        break;
      case 'mdInline': {
        const raw = String(node.attrs.raw ?? '');
        out += context.table ? raw.replace(/\n/g, ' ') : raw;
        atLineStart = false;
        break;
      }
      default:
        emitText(node.textContent);
    }
  });
  while (stack.length) out += closeMark(stack.pop() as Mark);
  return out;
}

function image(node: PMNode): string {
  const src = String(node.attrs.src ?? '');
  const alt = String(node.attrs.alt ?? '');
  return `![${imageAlt(alt)}](${linkDestination(src)}${linkTitle(node.attrs.title as string | null)})`;
}

function indentLines(text: string, first: string, rest: string): string {
  return text
    .split('\n')
    .map((line, index) => (index === 0 ? first + line : line === '' ? '' : rest + line))
    .join('\n');
}

function quoteLines(text: string): string {
  return text
    .split('\n')
    .map((line) => (line === '' ? '>' : `> ${line}`))
    .join('\n');
}

const INTERRUPTS_PARAGRAPH = new Set([
  'bulletList',
  'orderedList',
  'taskList',
  'codeBlock',
  'blockquote',
  'heading',
  'horizontalRule',
]);

/** A tight list stays tight only if no item needs a blank line inside it. */
function canBeTight(list: PMNode): boolean {
  let ok = true;
  list.forEach((item) => {
    let index = 0;
    item.forEach((child) => {
      if (index > 0 && !INTERRUPTS_PARAGRAPH.has(child.type.name)) ok = false;
      index++;
    });
  });
  return ok;
}

function itemBody(item: PMNode, tight: boolean): string {
  const parts: string[] = [];
  item.forEach((child) => parts.push(serializeBlock(child)));
  // An empty first paragraph before other content: the marker stands alone.
  if (parts.length > 1 && parts[0] === '') return `\n${parts.slice(1).join(tight ? '\n' : '\n\n')}`;
  return parts.join(tight ? '\n' : '\n\n');
}

interface ListOptions {
  marker?: string;
  delimiter?: string;
}

function serializeList(list: PMNode, options: ListOptions = {}): string {
  const tight = list.attrs.tight !== false && canBeTight(list);
  const lines: string[] = [];
  const start = Number(list.attrs.start ?? 1);
  list.forEach((item, _, index) => {
    let marker: string;
    if (list.type.name === 'orderedList') {
      marker = `${start + index}${options.delimiter ?? (list.attrs.delimiter as string) ?? '.'} `;
    } else {
      marker = `${options.marker ?? (list.attrs.marker as string) ?? '-'} `;
    }
    const box = item.type.name === 'taskItem' ? (item.attrs.checked ? '[x] ' : '[ ] ') : '';
    const body = itemBody(item, tight);
    const indent = ' '.repeat(marker.length);
    if (body.startsWith('\n')) lines.push(indentLines(body, marker.trimEnd() + box, indent));
    else lines.push(indentLines(body, marker + box, indent));
  });
  return lines.join(tight ? '\n' : '\n\n');
}

function tableRow(row: PMNode): string[] {
  const cells: string[] = [];
  row.forEach((cell) => {
    const parts: string[] = [];
    cell.forEach((child) => {
      const text = child.isTextblock ? serializeInline(child, { table: true }) : child.textContent;
      parts.push(text.replace(/\n/g, ' ').trim());
    });
    cells.push(parts.filter(Boolean).join('<br>'));
  });
  return cells;
}

function delimiterCell(align: unknown): string {
  switch (align) {
    case 'left':
      return ':---';
    case 'center':
      return ':---:';
    case 'right':
      return '---:';
    default:
      return '---';
  }
}

function serializeTable(node: PMNode): string {
  const rows: string[][] = [];
  const aligns: unknown[] = [];
  node.forEach((row, _, rowIndex) => {
    rows.push(tableRow(row));
    if (rowIndex === 0) row.forEach((cell) => aligns.push(cell.attrs.align));
  });
  const width = Math.max(1, ...rows.map((r) => r.length));
  const line = (cells: string[]) =>
    `| ${Array.from({ length: width }, (_, i) => cells[i] ?? '').join(' | ')} |`;
  const [header = [], ...body] = rows;
  return [
    line(header),
    line(Array.from({ length: width }, (_, i) => delimiterCell(aligns[i]))),
    ...body.map(line),
  ].join('\n');
}

export function serializeCodeBlock(node: PMNode): string {
  const text = node.textContent;
  const fence = codeFence(text);
  const language = String(node.attrs.language ?? '').replace(/[`\s]/g, '');
  const info = [language, String(node.attrs.info ?? '').replace(/`/g, '')]
    .filter(Boolean)
    .join(' ');
  return `${fence}${info}\n${text}\n${fence}`;
}

export function serializeBlock(node: PMNode, options: ListOptions = {}): string {
  switch (node.type.name) {
    case 'paragraph':
      return serializeInline(node);
    case 'heading': {
      const level = Math.min(6, Math.max(1, Number(node.attrs.level) || 1));
      const text = escapeHeadingEnd(serializeInline(node, { singleLine: true }));
      return `${'#'.repeat(level)}${text ? ` ${text}` : ''}`;
    }
    case 'codeBlock':
      return serializeCodeBlock(node);
    case 'blockquote':
      return quoteLines(serializeBlocks(node));
    case 'bulletList':
    case 'orderedList':
    case 'taskList':
      return serializeList(node, options);
    case 'horizontalRule':
      return '---';
    case 'table':
      return serializeTable(node);
    case 'image':
      return image(node);
    case 'mdBlock':
      return String(node.attrs.raw ?? '');
    default:
      return node.isTextblock ? serializeInline(node) : serializeBlocks(node);
  }
}

function listKey(node: PMNode, options: ListOptions): string | null {
  switch (node.type.name) {
    case 'bulletList':
    case 'taskList':
      return `bullet${options.marker ?? node.attrs.marker}`;
    case 'orderedList':
      return `ordered${options.delimiter ?? node.attrs.delimiter}`;
    default:
      return null;
  }
}

/**
 * Two lists of the same kind next to each other would read back as one, so
 * the second takes the other marker.
 */
export function blockOptions(
  node: PMNode,
  previous: { node: PMNode; key: string | null } | null,
): ListOptions {
  const key = listKey(node, {});
  if (!key || !previous || previous.key !== key) return {};
  if (node.type.name === 'orderedList')
    return { delimiter: node.attrs.delimiter === ')' ? '.' : ')' };
  return { marker: node.attrs.marker === '*' ? '-' : '*' };
}

export function listKeyOf(node: PMNode, options: ListOptions): string | null {
  return listKey(node, options);
}

export function serializeBlocks(parent: PMNode): string {
  const parts: string[] = [];
  let previous: { node: PMNode; key: string | null } | null = null;
  parent.forEach((child) => {
    const options = blockOptions(child, previous);
    parts.push(serializeBlock(child, options));
    previous = { node: child, key: listKey(child, options) };
  });
  return parts.join('\n\n');
}
