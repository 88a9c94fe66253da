// The link inside pasted share text: the first http(s) run, stopping at
// blanks, angle brackets, straight quotes and the full-width comma, full stop
// and closing parenthesis that share texts put right after links.
const LINK = /https?:\/\/[^\s<>"'，。）]+/;

export function detectLink(text: string): string | null {
  const match = LINK.exec(text);
  if (!match) return null;
  try {
    const url = new URL(match[0]);
    return url.protocol === 'http:' || url.protocol === 'https:' ? match[0] : null;
  } catch {
    return null;
  }
}
