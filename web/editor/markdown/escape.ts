// Writing text back as Markdown so that it reads back as the same text: the
// characters that would start markup are escaped, and so are the line
// beginnings that would turn a paragraph into a heading, list, quote, rule or
// table.

const ALWAYS = /[\\`*~[\]]/g;

function escapeUnderscores(text: string): string {
  // An underscore between two letters or digits can neither open nor close
  // emphasis, so "snake_case" stays as it is.
  return text.replace(/_/g, (_, offset: number) => {
    const before = text[offset - 1] ?? '';
    const after = text[offset + 1] ?? '';
    return /[\p{L}\p{N}]/u.test(before) && /[\p{L}\p{N}]/u.test(after) ? '_' : '\\_';
  });
}

export interface TextContext {
  /** Inside a table cell: pipes split cells, so they are escaped too. */
  table?: boolean;
}

/** Inline text of a paragraph, heading or cell. */
export function escapeText(text: string, context: TextContext = {}): string {
  let out = text.replace(ALWAYS, '\\$&');
  if (out.includes('_')) out = escapeUnderscores(out);
  if (out.includes('<')) out = out.replace(/<(?=[A-Za-z/!?])/g, '\\<');
  if (out.includes('&')) out = out.replace(/&(?=#?[A-Za-z0-9]+;)/g, '\\&');
  if (out.includes('\u00a0')) out = out.replace(/\u00a0/g, '&nbsp;');
  // Bare addresses would become links when read back (GFM links them).
  if (out.includes(':') || out.includes('www') || out.includes('@')) {
    out = out
      .replace(/\b(https?|ftp)(?=:\/\/)/gi, '$1\\')
      .replace(/\b(www)\./gi, '$1\\.')
      .replace(/([A-Za-z0-9._+-])@(?=[A-Za-z0-9-]+\.)/g, '$1\\@');
  }
  if (context.table && out.includes('|')) out = out.replace(/\|/g, '\\|');
  // Footnote marks ("[^1]") are plain text to marked; escaping them would
  // break them for every reader that knows footnotes.
  if (out.includes('\\[^')) out = out.replace(/\\\[\^([^\]\s\\]+)\\\]/g, '[^$1]');
  return out;
}

const TABLE_DELIMITER_ROW = /^\|?[ \t]*:?-+:?[ \t]*(\|[ \t]*:?-+:?[ \t]*)*\|?[ \t]*$/;

/**
 * The start of a line of already escaped text. Leading blanks would be
 * dropped or make indented code, so the first one is written as a reference.
 */
export function escapeLineStart(line: string): string {
  const blanks = /^[ \t]+/.exec(line);
  if (blanks) {
    const first = line[0] === '\t' ? '&#9;' : '&#32;';
    return first + line.slice(1);
  }
  const first = line[0];
  if (first === undefined) return line;
  if ('#>+=-'.includes(first)) return `\\${line}`;
  if ((first === '|' || first === ':') && TABLE_DELIMITER_ROW.test(line)) return `\\${line}`;
  const ordered = /^(\d{1,9})([.)])(?=[ \t]|$)/.exec(line);
  if (ordered?.[1]) return `${ordered[1]}\\${line.slice(ordered[1].length)}`;
  return line;
}

/** An ATX heading's closing hashes would be stripped; escape trailing ones. */
export function escapeHeadingEnd(text: string): string {
  return /(^|[ \t])#+[ \t]*$/.test(text) ? text.replace(/#(#*[ \t]*)$/, '\\#$1') : text;
}

function longestRun(text: string, char: string): number {
  let longest = 0;
  let run = 0;
  for (const c of text) {
    run = c === char ? run + 1 : 0;
    if (run > longest) longest = run;
  }
  return longest;
}

/** A code span whose fence is longer than any backtick run inside. */
export function codeSpan(text: string, context: TextContext = {}): string {
  const content = context.table ? text.replace(/\|/g, '\\|') : text;
  // The shortest fence that matches no run of backticks inside.
  const runs = new Set((content.match(/`+/g) ?? []).map((r) => r.length));
  let length = 1;
  while (runs.has(length)) length++;
  const fence = '`'.repeat(length);
  const pad =
    content.startsWith('`') ||
    content.endsWith('`') ||
    (content.startsWith(' ') && content.endsWith(' ') && content.trim() !== '');
  return pad ? `${fence} ${content} ${fence}` : `${fence}${content}${fence}`;
}

/** Fence of a code block: one backtick more than the longest run inside, at least three. */
export function codeFence(text: string): string {
  return '`'.repeat(Math.max(3, longestRun(text, '`') + 1));
}

function hasControl(text: string): boolean {
  for (let i = 0; i < text.length; i++) if (text.charCodeAt(i) < 32) return true;
  return false;
}

/** Link and image destination; pointy brackets when it holds blanks or brackets. */
export function linkDestination(href: string): string {
  const escapedRefs = href.replace(/&(?=#?[A-Za-z0-9]+;)/g, '\\&');
  if (href === '' || /[\s<>]/.test(href) || hasControl(href)) {
    return `<${escapedRefs.replace(/[\\<>]/g, '\\$&').replace(/\n/g, '%0A')}>`;
  }
  return escapedRefs.replace(/[\\()]/g, '\\$&');
}

export function linkTitle(title: string | null | undefined): string {
  if (!title) return '';
  const escaped = title.replace(/[\\"]/g, '\\$&').replace(/&(?=#?[A-Za-z0-9]+;)/g, '\\&');
  return ` "${escaped}"`;
}

/** Alternative text of an image: read back as plain text, so brackets and escapes matter. */
export function imageAlt(alt: string): string {
  return alt.replace(/[\\[\]`*_~<]/g, '\\$&').replace(/&(?=#?[A-Za-z0-9]+;)/g, '\\&');
}
