// The read-only renderer: a note body (Markdown) to HTML that is safe to put
// into the page. Note bodies come from clipped web pages, shared text and
// other devices, so this is the product's main attack surface: the parser has
// its own instance (editor extensions of marked cannot change it) and every
// result goes through DOMPurify with the HTML profile plus the rules below.
import { Marked } from 'marked';
import { createPurifier } from './purifier';
import { safeImageUrl, safeLinkUrl } from './safeUrl';

const marked = new Marked({ gfm: true, async: false });

/** Elements that could submit, frame, restyle the page or take input. */
export const FORBIDDEN_ELEMENTS = ['style', 'form', 'button', 'iframe', 'textarea', 'select'];

// srcset would carry image addresses past the one-address gate; action and
// background are addresses the profile lets through on any element.
const FORBIDDEN_ATTRIBUTES = ['style', 'srcset', 'action', 'background'];

const purifier = createPurifier();

purifier.addHook('afterSanitizeAttributes', (node) => {
  if (!(node instanceof Element)) return;
  const href = node.getAttribute('href');
  if (href !== null) {
    const safe = safeLinkUrl(href);
    if (safe) {
      node.setAttribute('href', safe);
      node.setAttribute('target', '_blank');
      node.setAttribute('rel', 'noopener noreferrer nofollow');
    } else {
      // The text stays; only the way out of the page goes.
      node.removeAttribute('href');
      node.removeAttribute('target');
    }
  }
  for (const name of ['src', 'poster']) {
    const value = node.getAttribute(name);
    if (value === null) continue;
    const safe =
      node.tagName === 'IMG' || name === 'poster'
        ? safeImageUrl(value)
        : (() => {
            const url = safeImageUrl(value);
            // Media and sources may play blob: and web addresses, never data:.
            return url && !/^data:/i.test(url) ? url : null;
          })();
    if (safe) node.setAttribute(name, safe);
    else node.removeAttribute(name);
  }
  if (node.tagName === 'IMG') {
    node.setAttribute('referrerpolicy', 'no-referrer');
    node.setAttribute('loading', 'lazy');
  }
});

/** Sanitises HTML with the renderer's rules (also for HTML that is not from Markdown). */
export function sanitizeHtml(html: string): string {
  return purifier.sanitize(html, {
    USE_PROFILES: { html: true },
    FORBID_TAGS: FORBIDDEN_ELEMENTS,
    FORBID_ATTR: FORBIDDEN_ATTRIBUTES,
    // ids and names of a body must not collide with the UI's own or clobber
    // document properties; the prefix keeps them apart.
    SANITIZE_NAMED_PROPS: true,
  });
}

/** Safe HTML of a Markdown text (GitHub-flavoured, synchronous). */
export function renderMarkdown(markdown: string): string {
  const html = marked.parse(markdown ?? '', { async: false });
  return sanitizeHtml(html);
}
