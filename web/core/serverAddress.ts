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

// A host name of dot-separated labels (letters, digits, "-" and "_"), an IPv4
// address or a bracketed IPv6 address. Chromium's URL parser accepts hosts that
// WHATWG parsers refuse ("ht tp" becomes "ht%20tp"), so the parsed host alone
// cannot be trusted to be one a request could ever reach.
const VALID_HOST = /^(?:\[[0-9a-f:.]+\]|[a-z0-9_-]+(?:\.[a-z0-9_-]+)*\.?)$/i;

/** The normalised address, or null when the text is no usable absolute URL. */
export function normalizeServerAddress(typed: string): string | null {
  let text = typed.trim();
  // White space inside an address is always a typing slip; some parsers would
  // percent-encode it and send the request somewhere nobody meant.
  if (/\s/.test(text)) return null;
  if (!/^https?:\/\//i.test(text)) text = `https://${text}`;
  let url: URL;
  try {
    url = new URL(text);
  } catch {
    return null;
  }
  if (!VALID_HOST.test(url.hostname)) return null;
  url.hash = '';
  url.search = '';
  return trimTrailingSlashes(url.href);
}
