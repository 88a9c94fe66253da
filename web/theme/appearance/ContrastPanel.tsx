// The outcome of the contrast checks: one line when all pass, else the
// failures that block saving and the warnings that do not.
import { translate } from '../../i18n/core';
import {
  CONTRAST_CHECK_COUNT,
  formatRatio,
  type ContrastReport,
  type ContrastResult,
} from '../contrast';
import '../../i18n/catalogue/later/settings-appearance';

function schemeLabel(result: ContrastResult): string {
  return translate(result.scheme === 'dark' ? 'settings.mode.dark' : 'settings.mode.light');
}

function Line({ result, text }: { result: ContrastResult; text: string }) {
  return (
    <li className="contrast-line">
      {/* Drawn from data-glyph: a sample of a failing pair is meant to be hard
          to read, and is no text of the page. */}
      <span
        className="contrast-line__glyph"
        aria-hidden="true"
        data-glyph={translate('settings.contrast.swatchGlyph')}
        style={{ color: result.fgColour, backgroundColor: result.bgColour }}
      />
      <span>{text}</span>
    </li>
  );
}

export function ContrastPanel({ report }: { report: ContrastReport }) {
  const { errors, warnings } = report;
  if (errors.length === 0 && warnings.length === 0)
    return (
      <p className="contrast-pass" role="status">
        {translate('settings.contrast.allPass', { count: CONTRAST_CHECK_COUNT })}
      </p>
    );
  return (
    <div className="contrast-panel" role={errors.length > 0 ? 'alert' : undefined}>
      {errors.length > 0 ? (
        <div className="contrast-panel__group contrast-panel__group--error">
          <p className="contrast-panel__title">{translate('settings.contrast.errorTitle')}</p>
          <p className="contrast-panel__hint">{translate('settings.contrast.errorHint')}</p>
          <ul>
            {errors.map((r) => (
              <Line
                key={`${r.scheme}-${r.fg}-${r.bg}-${r.min}`}
                result={r}
                text={translate('settings.contrast.error', {
                  mode: schemeLabel(r),
                  pair: translate(r.label),
                  ratio: formatRatio(r.ratio),
                  min: String(r.min),
                })}
              />
            ))}
          </ul>
        </div>
      ) : null}
      {warnings.length > 0 ? (
        <div className="contrast-panel__group contrast-panel__group--warn">
          <p className="contrast-panel__title">{translate('settings.contrast.warnTitle')}</p>
          <ul>
            {warnings.map((r) => (
              <Line
                key={`${r.scheme}-${r.fg}-${r.bg}-${r.min}`}
                result={r}
                text={translate('settings.contrast.warn', {
                  mode: schemeLabel(r),
                  pair: translate(r.label),
                  ratio: formatRatio(r.ratio),
                })}
              />
            ))}
          </ul>
        </div>
      ) : null}
    </div>
  );
}
