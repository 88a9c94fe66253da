// The language choice as a radio group: compact (globe and two words) on the
// account pages, segmented in the appearance settings. One Tab stop (the
// chosen language); the arrow keys move to the other one and choose it.
import type { KeyboardEvent } from 'react';
import { Globe } from 'lucide-react';
import { currentLanguage, LANGUAGES, setLanguage, translate, type Language } from './core';
import { LOCALE_TAGS } from './language';
import './languageSwitcher.css';

const NEXT_KEYS: Readonly<Record<string, 1 | -1>> = {
  ArrowRight: 1,
  ArrowDown: 1,
  ArrowLeft: -1,
  ArrowUp: -1,
};

/** The language an arrow key moves to from the chosen one, wrapping round. */
export function languageAfterKey(key: string, from: Language): Language | null {
  const step = NEXT_KEYS[key];
  if (!step) return null;
  const at = LANGUAGES.indexOf(from);
  return LANGUAGES[(at + step + LANGUAGES.length) % LANGUAGES.length] ?? null;
}

export function LanguageSwitcher({ variant }: { variant: 'compact' | 'segmented' }) {
  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const next = languageAfterKey(event.key, currentLanguage);
    if (!next) return;
    event.preventDefault();
    const target = event.currentTarget.querySelector<HTMLButtonElement>(`[data-lang="${next}"]`);
    target?.focus();
    if (next !== currentLanguage) setLanguage(next);
  };
  return (
    <div
      role="radiogroup"
      aria-label={translate('lang.label')}
      className={variant === 'compact' ? 'lang-switch lang-compact' : 'lang-switch lang-segmented'}
      onKeyDown={onKeyDown}
    >
      {variant === 'compact' && <Globe size={14} aria-hidden="true" />}
      {LANGUAGES.map((code) => (
        <button
          key={code}
          type="button"
          role="radio"
          data-lang={code}
          lang={LOCALE_TAGS[code]}
          aria-checked={code === currentLanguage}
          tabIndex={code === currentLanguage ? 0 : -1}
          className="lang-option"
          onClick={() => setLanguage(code)}
        >
          {translate(code === 'zh' ? 'lang.zh' : 'lang.en')}
        </button>
      ))}
    </div>
  );
}
