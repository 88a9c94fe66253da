// The accent choice: follow the preset, one of eight swatches, or a custom
// colour from the picker or typed as #rrggbb.
import { Check } from 'lucide-react';
import { useId } from 'react';
import { translate } from '../../i18n/core';
import { isColour } from '../colour';
import { radioKeyDown } from '../../settings/pieces/radioKeys';
import { SWATCHES } from './workingTheme';
import '../../i18n/catalogue/later/settings-appearance';

interface AccentPickerProps {
  labelId: string;
  /** The working theme's light accent; null follows the preset. */
  accent: string | null;
  presetAccent: string;
  previewAccent: string;
  hexText: string;
  onAccent: (accent: string | null) => void;
  onHexText: (text: string) => void;
}

export function AccentPicker(props: AccentPickerProps) {
  const { labelId, accent, presetAccent, previewAccent, hexText, onAccent, onHexText } = props;
  const hexId = useId();
  const hexErrorId = useId();
  const options: { colour: string | null; name: string; fill: string }[] = [
    { colour: null, name: translate('settings.appearance.followPreset'), fill: presetAccent },
    ...SWATCHES.map((s) => ({ colour: s.colour, name: translate(s.label), fill: s.colour })),
  ];
  const checked = options.findIndex((o) => o.colour === accent);
  const hexValid = isColour(hexText);

  const typeHex = (raw: string) => {
    const text = raw.trim();
    onHexText(text);
    if (isColour(text)) onAccent(text.toLowerCase());
  };

  return (
    <div className="accent-picker">
      <div
        className="accent-swatches"
        role="radiogroup"
        aria-labelledby={labelId}
        onKeyDown={(e) => radioKeyDown(e, options, checked, (o) => onAccent(o.colour))}
      >
        {options.map((option, index) => {
          const on = index === checked;
          return (
            <button
              key={option.colour ?? 'preset'}
              type="button"
              role="radio"
              aria-checked={on}
              aria-label={option.name}
              title={option.name}
              tabIndex={on || (checked < 0 && index === 0) ? 0 : -1}
              className={option.colour ? 'accent-swatch' : 'accent-swatch accent-swatch--preset'}
              style={{ backgroundColor: option.fill }}
              onClick={() => onAccent(option.colour)}
            >
              {on ? <Check size={14} aria-hidden="true" /> : null}
            </button>
          );
        })}
        {checked < 0 ? (
          <span className="accent-custom-chip">{translate('settings.appearance.custom')}</span>
        ) : null}
      </div>
      <div className="accent-custom">
        <input
          type="color"
          className="accent-custom__picker"
          title={translate('settings.appearance.pickColor')}
          aria-label={translate('settings.appearance.customAccent')}
          value={hexValid ? hexText.toLowerCase() : previewAccent}
          onChange={(e) => typeHex(e.target.value)}
        />
        <input
          id={hexId}
          type="text"
          className="text-field accent-custom__hex"
          aria-label={translate('settings.appearance.customHex')}
          maxLength={7}
          spellCheck={false}
          autoComplete="off"
          value={hexText}
          aria-invalid={hexValid ? undefined : true}
          aria-describedby={hexValid ? undefined : hexErrorId}
          onChange={(e) => typeHex(e.target.value)}
        />
      </div>
      {hexValid ? null : (
        <p id={hexErrorId} className="field-error">
          {translate('settings.appearance.hexInvalid')}
        </p>
      )}
    </div>
  );
}
