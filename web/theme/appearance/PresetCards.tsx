// The preset choice: one card per preset with a miniature of its look.
import { Check } from 'lucide-react';
import { translate, type CatalogueKey } from '../../i18n/core';
import { BASES, type Base, type Scheme } from '../document';
import type { ResolvedTheme } from '../resolve';
import { radioKeyDown } from '../../settings/pieces/radioKeys';
import { ThemeScope } from './ThemeScope';
import '../../i18n/catalogue/later/settings-appearance';

const LABELS: Record<Base, { label: CatalogueKey; note: CatalogueKey }> = {
  crisp: { label: 'settings.preset.crisp', note: 'settings.preset.crispNote' },
  paper: { label: 'settings.preset.paper', note: 'settings.preset.paperNote' },
  soft: { label: 'settings.preset.soft', note: 'settings.preset.softNote' },
};

export const presetLabel = (base: Base) => translate(LABELS[base].label);

function Miniature({ theme, scheme }: { theme: ResolvedTheme; scheme: Scheme }) {
  return (
    <ThemeScope theme={theme} scheme={scheme} className="preset-mini">
      <span className="preset-mini__side">
        <span className="preset-mini__logo" />
        <span className="preset-mini__line" />
        <span className="preset-mini__line is-selected" />
        <span className="preset-mini__line" />
      </span>
      <span className="preset-mini__main">
        <span className="preset-mini__title" />
        <span className="preset-mini__text" style={{ width: '100%' }} />
        <span className="preset-mini__text" style={{ width: '82%' }} />
        <span className="preset-mini__text" style={{ width: '64%' }} />
        <span className="preset-mini__button" />
      </span>
    </ThemeScope>
  );
}

interface PresetCardsProps {
  labelId: string;
  value: Base;
  siteBase: Base | null;
  scheme: Scheme;
  themes: Record<Base, ResolvedTheme>;
  onChoose: (base: Base) => void;
}

export function PresetCards({
  labelId,
  value,
  siteBase,
  scheme,
  themes,
  onChoose,
}: PresetCardsProps) {
  const current = BASES.indexOf(value);
  return (
    <div
      className="preset-cards"
      role="radiogroup"
      aria-labelledby={labelId}
      onKeyDown={(e) => radioKeyDown(e, BASES, current, (base) => onChoose(base))}
    >
      {BASES.map((base) => {
        const checked = base === value;
        return (
          <button
            key={base}
            type="button"
            role="radio"
            aria-checked={checked}
            tabIndex={checked ? 0 : -1}
            className={checked ? 'preset-card is-checked' : 'preset-card'}
            onClick={() => onChoose(base)}
          >
            <Miniature theme={themes[base]} scheme={scheme} />
            <span className="preset-card__head">
              <span className="preset-card__label">{translate(LABELS[base].label)}</span>
              {siteBase === base ? (
                <span className="preset-card__chip">
                  {translate('settings.appearance.siteDefault')}
                </span>
              ) : null}
              {checked ? (
                <Check size={16} className="preset-card__check" aria-hidden="true" />
              ) : null}
            </span>
            <span className="preset-card__note">{translate(LABELS[base].note)}</span>
          </button>
        );
      })}
    </div>
  );
}
