// The localisation module: decides the page's language once at load, tells the
// shell, and exposes lookup and formatting bound to that language.
import { buildConfig } from '../core/buildConfig';
import { inAppShell, shellBridge } from '../core/platform';
import { localStore } from '../core/storage';
import { createFormatters } from './format';
import {
  chooseLanguage,
  languageCookieText,
  LANG_STORAGE_KEY,
  LOCALE_TAGS,
  type Language,
} from './language';
import { createTranslator } from './translate';

export type { Language } from './language';
export { LANGUAGES } from './language';
export type { CatalogueKey } from './catalogue';
export type { TranslateParams } from './translate';

function readCookie(): string {
  try {
    return document.cookie;
  } catch {
    return '';
  }
}

export const currentLanguage: Language = chooseLanguage({
  cookie: readCookie(),
  stored: localStore.get(LANG_STORAGE_KEY),
  languages: navigator.languages ?? [],
  language: navigator.language ?? '',
  inAppShell: inAppShell(),
});

export const localeTag: string = LOCALE_TAGS[currentLanguage];

document.documentElement.lang = localeTag;

// The tray menu follows the UI language; an old shell without the command, or
// no shell at all, is fine.
try {
  shellBridge()
    ?.invoke('set_ui_lang', { lang: currentLanguage })
    .catch(() => {});
} catch {
  /* ignored */
}

export const { translate, translateRich } = createTranslator(currentLanguage);

export const {
  formatNumber,
  formatBytes,
  formatDate,
  formatDateTime,
  formatRelativeTime,
  formatTimestamp,
} = createFormatters(localeTag, translate);

const reloadSavers = new Set<() => void>();

/**
 * Runs `save` right before a language change reloads the page, so a screen can
 * keep what the user typed (see auth/common/languageCarry.ts).
 */
export function onLanguageReload(save: () => void): () => void {
  reloadSavers.add(save);
  return () => reloadSavers.delete(save);
}

/** Stores the choice and reloads when it differs from the page's language. */
export function setLanguage(code: Language): void {
  // Storage unavailable: the cookie and browser languages still decide.
  localStore.set(LANG_STORAGE_KEY, code);
  if (!inAppShell()) {
    try {
      document.cookie = languageCookieText(code, window.location, buildConfig.cookieDomain);
    } catch {
      /* ignored */
    }
  }
  if (code === currentLanguage) return;
  for (const save of [...reloadSavers]) save();
  window.location.reload();
}
