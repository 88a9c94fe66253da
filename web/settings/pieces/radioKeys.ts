// Arrow-key movement in a radio group of buttons (segments, cards, swatches): only the
// checked option is in the tab order, the arrows move the choice.
import type { KeyboardEvent } from 'react';

export function radioKeyDown<T>(
  event: KeyboardEvent<HTMLElement>,
  values: readonly T[],
  current: number,
  choose: (value: T, index: number) => void,
): void {
  const step =
    event.key === 'ArrowRight' || event.key === 'ArrowDown'
      ? 1
      : event.key === 'ArrowLeft' || event.key === 'ArrowUp'
        ? -1
        : 0;
  if (step === 0 || values.length === 0) return;
  event.preventDefault();
  const next = (Math.max(current, 0) + step + values.length) % values.length;
  choose(values[next] as T, next);
  const group = event.currentTarget;
  const radios = group.querySelectorAll<HTMLElement>('[role="radio"]');
  radios[next]?.focus();
}
