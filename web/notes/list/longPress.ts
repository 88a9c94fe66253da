// Long-press selection for touch and pen: 480 ms held within 8 px toggles the
// selection; the click that follows the lifted finger is swallowed so the
// row's link does not open.
import type { PointerEvent } from 'react';

export const LONG_PRESS_MS = 480;
export const LONG_PRESS_SLOP_PX = 8;
export const CLICK_GUARD_AFTER_UP_MS = 400;
export const CLICK_GUARD_MAX_MS = 10_000;
export const LONG_PRESS_VIBRATE_MS = 12;

interface Press {
  x: number;
  y: number;
  timer: ReturnType<typeof setTimeout>;
}

/**
 * Swallows the next click anywhere in the document, ending at that click, 400
 * ms after the finger is lifted, or after 10 s at the latest.
 */
function guardNextClick(): { released: () => void } {
  let done = false;
  let afterUp: ReturnType<typeof setTimeout> | undefined;
  const end = () => {
    if (done) return;
    done = true;
    document.removeEventListener('click', swallow, true);
    clearTimeout(afterUp);
    clearTimeout(max);
  };
  const swallow = (event: Event) => {
    event.preventDefault();
    event.stopPropagation();
    end();
  };
  document.addEventListener('click', swallow, true);
  const max = setTimeout(end, CLICK_GUARD_MAX_MS);
  return {
    released: () => {
      clearTimeout(afterUp);
      afterUp = setTimeout(end, CLICK_GUARD_AFTER_UP_MS);
    },
  };
}

export interface LongPressHandlers {
  onPointerDown: (event: PointerEvent) => void;
  onPointerMove: (event: PointerEvent) => void;
  onPointerUp: () => void;
  onPointerCancel: () => void;
  onPointerLeave: () => void;
}

/** Handlers for one row; `onLongPress` runs when a press is held long enough. */
export function longPressHandlers(onLongPress: () => void): LongPressHandlers {
  let press: Press | null = null;
  let guard: { released: () => void } | null = null;
  const cancel = () => {
    if (press) clearTimeout(press.timer);
    press = null;
  };
  return {
    onPointerDown(event) {
      if (event.pointerType !== 'touch' && event.pointerType !== 'pen') return;
      cancel();
      guard = null;
      const timer = setTimeout(() => {
        press = null;
        guard = guardNextClick();
        try {
          navigator.vibrate?.(LONG_PRESS_VIBRATE_MS);
        } catch {
          /* not supported */
        }
        onLongPress();
      }, LONG_PRESS_MS);
      press = { x: event.clientX, y: event.clientY, timer };
    },
    onPointerMove(event) {
      if (!press) return;
      if (Math.hypot(event.clientX - press.x, event.clientY - press.y) > LONG_PRESS_SLOP_PX)
        cancel();
    },
    onPointerUp() {
      cancel();
      guard?.released();
      guard = null;
    },
    onPointerCancel() {
      cancel();
      guard?.released();
      guard = null;
    },
    onPointerLeave: cancel,
  };
}
