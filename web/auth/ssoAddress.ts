/**
 * The server's single sign-on address, when it is an absolute http(s) URL.
 * The page navigates there by itself, so a `javascript:` or other scheme from
 * a server the user merely typed must never get through.
 */
export function ssoAddress(value: unknown): string | null {
  if (typeof value !== 'string' || value.trim() === '') return null;
  try {
    const url = new URL(value.trim());
    return url.protocol === 'https:' || url.protocol === 'http:' ? url.href : null;
  } catch {
    return null;
  }
}
