// The default server address and the normalisation of a typed one.
import { buildConfig } from './buildConfig';
import { isNative } from './platform';

export function trimTrailingSlashes(text: string): string {
  return text.replace(/\/+$/, '');
}

/**
 * Inside a native host the product's service endpoint; in a browser the API
 * next to the page ("./api/v1" against the page address without query and
 * fragment).
 */
export function defaultBaseUrl(pageHref: string = window.location.href): string {
  if (isNative()) return buildConfig.serviceUrl;
  const page = new URL(pageHref);
  page.hash = '';
  page.search = '';
  return new URL('./api/v1', page).href;
}

/** The normalised address, or null when the text is no absolute URL. */
export function normalizeServerAddress(typed: string): string | null {
  let text = typed.trim();
  if (!/^https?:\/\//i.test(text)) text = `https://${text}`;
  let url: URL;
  try {
    url = new URL(text);
  } catch {
    return null;
  }
  url.hash = '';
  url.search = '';
  return trimTrailingSlashes(url.href);
}
