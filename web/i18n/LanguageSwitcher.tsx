// The language choice as a radio group: compact (globe and two words) on the
// account pages, segmented in the appearance settings.
import { Globe } from 'lucide-react';
import { currentLanguage, LANGUAGES, setLanguage, translate } from './core';
import { LOCALE_TAGS } from './language';

export function LanguageSwitcher({ variant }: { variant: 'compact' | 'segmented' }) {
  return (
    <div
      role="radiogroup"
      aria-label={translate('lang.label')}
      className={variant === 'compact' ? 'lang-switch lang-compact' : 'lang-switch lang-segmented'}
    >
      {variant === 'compact' && <Globe size={14} aria-hidden="true" />}
      {LANGUAGES.map((code) => (
        <button
          key={code}
          type="button"
          role="radio"
          lang={LOCALE_TAGS[code]}
          aria-checked={code === currentLanguage}
          className="lang-option"
          onClick={() => setLanguage(code)}
        >
          {translate(code === 'zh' ? 'lang.zh' : 'lang.en')}
        </button>
      ))}
    </div>
  );
}
