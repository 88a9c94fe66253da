import type { ReactNode } from 'react';
import './pieces.css';

interface SettingsRowProps {
  label: ReactNode;
  hint?: ReactNode;
  /** Id of the control the label names; without one the label is plain text. */
  controlId?: string;
  children?: ReactNode;
}

// One labelled line of a settings tab: label and hint on the left, the
// control on the right (stacked on narrow windows).
export function SettingsRow({ label, hint, controlId, children }: SettingsRowProps) {
  const hintId = controlId && hint ? `${controlId}-hint` : undefined;
  return (
    <div className="settings-row">
      <div className="settings-row__text">
        {controlId ? (
          <label className="settings-row__label" htmlFor={controlId}>
            {label}
          </label>
        ) : (
          <div className="settings-row__label">{label}</div>
        )}
        {hint ? (
          <p className="settings-row__hint" id={hintId}>
            {hint}
          </p>
        ) : null}
      </div>
      <div className="settings-row__control">{children}</div>
    </div>
  );
}
