// HTML character references inside Markdown text. marked leaves them as
// written (the HTML renderer lets the browser decode them); the editor needs
// the characters themselves, for every named reference the browser knows.
const REFERENCE = /&(?:#[xX][0-9a-fA-F]{1,6}|#[0-9]{1,7}|[A-Za-z][A-Za-z0-9]{1,31});/g;
const cache = new Map<string, string>();
let decoder: HTMLTextAreaElement | null = null;

function decodeOne(reference: string): string {
  const known = cache.get(reference);
  if (known !== undefined) return known;
  decoder ??= document.createElement('textarea');
  decoder.innerHTML = reference;
  const value = decoder.value;
  cache.set(reference, value);
  return value;
}

export function decodeEntities(text: string): string {
  if (!text.includes('&')) return text;
  return text.replace(REFERENCE, decodeOne);
}

const ESCAPE_OR_REFERENCE = new RegExp(`\\\\([!-/:-@[-\`{-~])|${REFERENCE.source}`, 'g');

/** Text as written in a destination, title or alt text: escapes and references resolved. */
export function unescapeMarkdown(text: string): string {
  if (!text.includes('\\') && !text.includes('&')) return text;
  return text.replace(
    ESCAPE_OR_REFERENCE,
    (match, escaped?: string) => escaped ?? decodeOne(match),
  );
}
