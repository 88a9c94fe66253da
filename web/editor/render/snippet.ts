// Search snippets arrive as HTML with the matches in <mark>. Only <mark>
// survives, without attributes; every other element is reduced to its text.
import { createPurifier } from './purifier';

const purifier = createPurifier();

export function sanitizeSnippet(html: string): string {
  return purifier.sanitize(html ?? '', {
    ALLOWED_TAGS: ['mark'],
    ALLOWED_ATTR: [],
    ALLOW_DATA_ATTR: false,
    ALLOW_ARIA_ATTR: false,
    KEEP_CONTENT: true,
  });
}
