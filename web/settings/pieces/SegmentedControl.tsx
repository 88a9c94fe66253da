import type { KeyboardEvent, ReactNode } from 'react';
import { radioKeyDown } from './radioKeys';
import './pieces.css';

export interface SegmentOption<T extends string> {
  value: T;
  label: ReactNode;
  icon?: ReactNode;
}

interface SegmentedControlProps<T extends string> {
  value: T;
  options: readonly SegmentOption<T>[];
  onChange: (value: T) => void;
  label: string;
}

// A radio group drawn as joined buttons. Only the checked option is in the tab
// order; the arrow keys move the choice, as in a native radio group.
export function SegmentedControl<T extends string>({
  value,
  options,
  onChange,
  label,
}: SegmentedControlProps<T>) {
  const checkedIndex = Math.max(
    options.findIndex((o) => o.value === value),
    0,
  );

  function onKeyDown(event: KeyboardEvent<HTMLDivElement>) {
    radioKeyDown(event, options, checkedIndex, (option) => onChange(option.value));
  }

  return (
    <div className="segmented" role="radiogroup" aria-label={label} onKeyDown={onKeyDown}>
      {options.map((option, index) => {
        const checked = option.value === value;
        return (
          <button
            key={option.value}
            type="button"
            role="radio"
            aria-checked={checked}
            tabIndex={index === checkedIndex ? 0 : -1}
            className={checked ? 'segmented__option is-checked' : 'segmented__option'}
            onClick={() => onChange(option.value)}
          >
            {option.icon ? (
              <span className="segmented__icon" aria-hidden="true">
                {option.icon}
              </span>
            ) : null}
            <span>{option.label}</span>
          </button>
        );
      })}
    </div>
  );
}
