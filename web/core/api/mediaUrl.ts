import { baseUrl } from '../session';

/** Absolute address of an image, preview or download URL from the server. */
export function resolveMediaUrl(url: string, base: string = baseUrl()): string {
  if (/^(https?|data|blob):/i.test(url)) return url;
  return new URL(url, base.endsWith('/') ? base : `${base}/`).href;
}
