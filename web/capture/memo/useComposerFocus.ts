// Keeps the keyboard in the composer when the window comes back: the shell's
// quick-note shortcut and tray item show the window and set "#/memo", which
// is no change at all while the screen already shows, so the composer itself
// must take the focus again when the hidden window reappears.
import { useEffect, type RefObject } from 'react';

export function useComposerFocus(field: RefObject<HTMLTextAreaElement | null>): void {
  useEffect(() => {
    const focus = () => {
      const el = field.current;
      if (!el) return;
      el.focus();
      const end = el.value.length;
      el.setSelectionRange(end, end);
    };
    focus();
    let wasHidden = document.visibilityState === 'hidden';
    const onVisibility = () => {
      if (document.visibilityState === 'hidden') {
        wasHidden = true;
      } else if (wasHidden) {
        // Back in view: the text field takes the keyboard at once, before the
        // window's focus arrives, so that keys typed the moment the window
        // shows land here and not in the field that had the focus when it hid.
        focus();
      }
    };
    const onFocus = () => {
      // A window that was away, or a page whose focus fell to the body, gets
      // the text field; a field the user chose inside the screen keeps it.
      // At once, for keys already on their way, and once more on the next
      // frame, after the engine has placed its own focus for the activation.
      const active = document.activeElement;
      if (!wasHidden && active && active !== document.body) return;
      wasHidden = false;
      focus();
      requestAnimationFrame(focus);
    };
    document.addEventListener('visibilitychange', onVisibility);
    window.addEventListener('focus', onFocus);
    return () => {
      document.removeEventListener('visibilitychange', onVisibility);
      window.removeEventListener('focus', onFocus);
    };
  }, [field]);
}
