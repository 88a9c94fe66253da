// Search snippets arrive as HTML with the matches in <mark>. Only <mark>
// survives, without attributes; every other element is reduced to its text.
// The answer is built afresh from the parsed tree: escaped text and bare
// <mark> tags, nothing of the input's markup is copied, so no element or
// attribute can slip through. The parse happens in a DOMParser document,
// which runs no script and loads nothing. (A general sanitiser here would put
// its whole library into the first screen of every list.)

// Elements whose content is not text a reader should see (the same set a
// general sanitiser drops with the element).
const DROP_CONTENT = new Set([
  'annotation-xml',
  'audio',
  'colgroup',
  'desc',
  'foreignobject',
  'head',
  'iframe',
  'math',
  'mi',
  'mn',
  'mo',
  'ms',
  'mtext',
  'noembed',
  'noframes',
  'noscript',
  'plaintext',
  'script',
  'style',
  'svg',
  'template',
  'thead',
  'title',
  'video',
  'xmp',
]);

const escapeText = (text: string) =>
  text
    .replace(/&/g, '&amp;')
    .replace(/</g, '&lt;')
    .replace(/>/g, '&gt;')
    .replace(/\u00a0/g, '&nbsp;');

function write(node: Node, out: string[]): void {
  for (let child = node.firstChild; child; child = child.nextSibling) {
    if (child.nodeType === Node.TEXT_NODE) {
      out.push(escapeText(child.nodeValue ?? ''));
    } else if (child.nodeType === Node.ELEMENT_NODE) {
      const name = (child as Element).localName.toLowerCase();
      if (DROP_CONTENT.has(name)) continue;
      if (name === 'mark') out.push('<mark>');
      write(child, out);
      if (name === 'mark') out.push('</mark>');
    }
  }
}

export function sanitizeSnippet(html: string): string {
  if (!html) return '';
  const doc = new DOMParser().parseFromString(html, 'text/html');
  const out: string[] = [];
  write(doc.body, out);
  return out.join('');
}
