// Theme files: `<id>.theme.json`, the serialised document and a line feed.
import type { Language } from '../../i18n/language';
import { MAX_THEME_BYTES, type ThemeDocument, type ThemeResult } from '../document';
import { parseThemeText, serialiseTheme, utf8ByteLength } from '../validate';

export function themeFileName(doc: ThemeDocument): string {
  return `${doc.id}.theme.json`;
}

export function themeFileText(doc: ThemeDocument): string {
  return `${serialiseTheme(doc)}\n`;
}

/** Starts the browser's download of the document. */
export function downloadThemeFile(doc: ThemeDocument): void {
  const url = URL.createObjectURL(new Blob([themeFileText(doc)], { type: 'application/json' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = themeFileName(doc);
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

interface ImportTexts {
  tooLarge: string;
  notJson: string;
}

/**
 * Reads a chosen file's text. Outside Chinese the two whole-file failures are
 * found first, so that they come in the user's language; the validator's own
 * messages are Chinese.
 */
export function parseThemeFile(text: string, lang: Language, texts: ImportTexts): ThemeResult {
  if (lang !== 'zh') {
    if (utf8ByteLength(text) > MAX_THEME_BYTES)
      return { ok: false, errors: [{ path: '', message: texts.tooLarge }] };
    try {
      JSON.parse(text.startsWith('\uFEFF') ? text.slice(1) : text);
    } catch {
      return { ok: false, errors: [{ path: '', message: texts.notJson }] };
    }
  }
  return parseThemeText(text);
}
