// The one gate for addresses that come from the server or from note bodies
// before they become a link or an image source. Anything that is not a plain
// web address (`javascript:`, `data:text/html`, `vbscript:`, custom schemes)
// would run script or open a document inside the UI, so it stays text.
import { resolveMediaUrl } from '../../core/api';

// The parsed, normalised form is what the browser would follow ("java\tscript:"
// becomes "javascript:"), so the test and the returned address both use it.
function webAddress(url: string): string | null {
  try {
    const u = new URL(url);
    return u.protocol === 'http:' || u.protocol === 'https:' ? u.href : null;
  } catch {
    return null;
  }
}

/**
 * The address when it may become a link: absolute http or https only. A
 * relative address has no meaning outside the page that wrote it, so it stays
 * text too.
 */
export function safeLinkUrl(url: string | null | undefined): string | null {
  const trimmed = url?.trim();
  return trimmed ? webAddress(trimmed) : null;
}

/** A server address (`url`, `preview_url`, download links) as a link, or null. */
export function safeMediaLink(url: string | null | undefined): string | null {
  const trimmed = url?.trim();
  if (!trimmed) return null;
  try {
    return webAddress(resolveMediaUrl(trimmed));
  } catch {
    return null;
  }
}

/**
 * The address when it may become an image source: http(s) after
 * `resolveMediaUrl`, a `data:image/` address or a `blob:` address, else null.
 */
export function safeImageUrl(url: string | null | undefined): string | null {
  const trimmed = url?.trim();
  if (!trimmed) return null;
  if (/^data:image\/[a-z0-9.+-]+[;,]/i.test(trimmed)) return trimmed;
  if (/^blob:/i.test(trimmed)) return trimmed;
  return safeMediaLink(trimmed);
}
