// Catalogue lookup with the singular form, the Chinese fallback and {name}
// placeholders.
import { createElement, Fragment, type ReactNode } from 'react';
import { catalogue as defaultCatalogue, type CatalogueKey, type Entry } from './catalogue';
import { LOCALE_TAGS, type Language } from './language';

export type TranslateParams = Readonly<Record<string, string | number>>;

const PLACEHOLDER = /\{([A-Za-z0-9_]+)\}/g;

export interface Translator {
  translate(key: CatalogueKey, params?: TranslateParams): string;
  translateRich(
    key: CatalogueKey,
    elements: Readonly<Record<string, ReactNode>>,
    params?: TranslateParams,
  ): ReactNode[];
}

export function createTranslator(
  lang: Language,
  table: Readonly<Record<string, Entry>> = defaultCatalogue,
): Translator {
  const plural = new Intl.PluralRules(LOCALE_TAGS[lang]);

  function lookup(key: string, params?: TranslateParams): string {
    const entry = table[key];
    const count = params?.count;
    let text: string | undefined;
    if (typeof count === 'number' && plural.select(count) === 'one' && lang === 'en') {
      text = entry?.enOne;
    }
    text ??= entry?.[lang] || entry?.zh || key;
    if (!params) return text;
    return text.replace(PLACEHOLDER, (whole, name: string) =>
      Object.prototype.hasOwnProperty.call(params, name) ? String(params[name]) : whole,
    );
  }

  return {
    translate: (key, params) => lookup(key, params),
    translateRich(key, elements, params) {
      const text = lookup(key, params);
      const pieces: ReactNode[] = [];
      let last = 0;
      let index = 0;
      for (const match of text.matchAll(PLACEHOLDER)) {
        const at = match.index;
        if (at > last) pieces.push(text.slice(last, at));
        const name = match[1] ?? '';
        pieces.push(
          Object.prototype.hasOwnProperty.call(elements, name)
            ? createElement(Fragment, { key: `el${index++}` }, elements[name])
            : match[0],
        );
        last = at + match[0].length;
      }
      if (last < text.length) pieces.push(text.slice(last));
      return pieces;
    },
  };
}
