// The language rule: which of the two UI languages a page load uses, and the
// shared `kvl_lang` cookie that carries the choice across the product's sites.
import { LOCAL_KEYS } from '../core/storageKeys';

export type Language = 'zh' | 'en';

export const LANGUAGES: readonly Language[] = ['zh', 'en'];

export const LOCALE_TAGS: Readonly<Record<Language, string>> = { zh: 'zh-CN', en: 'en' };

export const LANG_COOKIE = 'kvl_lang';
export const LANG_STORAGE_KEY = LOCAL_KEYS.lang;

export interface LanguageSources {
  /** document.cookie; ignored inside an app host. */
  cookie: string;
  /** note.lang, or null when absent or unreadable. */
  stored: string | null;
  /** navigator.languages (may be empty) and navigator.language. */
  languages: readonly string[];
  language: string;
  inAppShell: boolean;
}

function asLanguage(value: string | null | undefined): Language | null {
  return value === 'zh' || value === 'en' ? value : null;
}

export function readLanguageCookie(cookieText: string): string | null {
  for (const entry of cookieText.split(';')) {
    const eq = entry.indexOf('=');
    if (eq < 0 || entry.slice(0, eq).trim() !== LANG_COOKIE) continue;
    try {
      return decodeURIComponent(entry.slice(eq + 1).trim());
    } catch {
      return null;
    }
  }
  return null;
}

function fromBrowser(tag: string): Language | null {
  const lower = tag.toLowerCase();
  if (lower === 'zh' || lower.startsWith('zh-')) return 'zh';
  if (lower === 'en' || lower.startsWith('en-')) return 'en';
  return null;
}

export function chooseLanguage(sources: LanguageSources): Language {
  const fromCookie = sources.inAppShell ? null : asLanguage(readLanguageCookie(sources.cookie));
  const chosen = fromCookie ?? asLanguage(sources.stored);
  if (chosen) return chosen;
  const preferred = sources.languages.length > 0 ? sources.languages : [sources.language];
  for (const tag of preferred) {
    const match = fromBrowser(tag ?? '');
    if (match) return match;
  }
  return 'zh';
}

/** The cookie text that remembers `code` for every site on the parent domain. */
export function languageCookieText(
  code: Language,
  page: { hostname: string; protocol: string },
  parentDomain: string,
): string {
  const host = page.hostname.toLowerCase();
  const parent = parentDomain.toLowerCase().replace(/^\./, '');
  let text = `${LANG_COOKIE}=${code}`;
  if (parent && (host === parent || host.endsWith(`.${parent}`))) text += `; Domain=.${parent}`;
  text += '; Path=/; Max-Age=31536000; SameSite=Lax';
  if (page.protocol === 'https:') text += '; Secure';
  return text;
}
