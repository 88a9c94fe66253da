// Opens a file address from the server (download, inline view). Only web
// addresses are opened: the address comes from server data, and a
// `javascript:` address would otherwise run inside the UI, where the sign-in
// token lives.
import { resolveMediaUrl } from '../core/api/mediaUrl';
import { hostKind, isAppHost, openExternal } from '../core/platform';

export interface OpenerDeps {
  isAppHost(): boolean;
  openExternal(url: string): Promise<boolean>;
  openWindow(url: string): void;
  /** A temporary link, clicked; `newWindow` sets its target. */
  clickLink(url: string, newWindow: boolean): void;
  resolve(url: string): string;
}

const defaultDeps: OpenerDeps = {
  isAppHost,
  openExternal: (url) => openExternal(hostKind(), url),
  openWindow: (url) => void window.open(url, '_blank', 'noopener'),
  clickLink(url, newWindow) {
    const link = document.createElement('a');
    link.href = url;
    if (newWindow) {
      link.target = '_blank';
      link.rel = 'noopener';
    }
    document.body.append(link);
    link.click();
    link.remove();
  },
  resolve: (url) => resolveMediaUrl(url),
};

/** The absolute http(s) form of a server address, or null for anything else. */
export function webAddress(url: string, resolve: (url: string) => string = defaultDeps.resolve) {
  let absolute: string;
  try {
    absolute = resolve(url.trim());
    const scheme = new URL(absolute).protocol;
    if (scheme !== 'http:' && scheme !== 'https:') return null;
  } catch {
    return null;
  }
  return absolute;
}

/** Answers false when the address was refused (the caller shows an error). */
export async function openAddress(
  url: string,
  options: { newWindow?: boolean } = {},
  deps: OpenerDeps = defaultDeps,
): Promise<boolean> {
  const absolute = webAddress(url, deps.resolve);
  if (!absolute) return false;
  if (deps.isAppHost()) {
    if (!(await deps.openExternal(absolute))) deps.openWindow(absolute);
    return true;
  }
  deps.clickLink(absolute, options.newWindow ?? false);
  return true;
}
