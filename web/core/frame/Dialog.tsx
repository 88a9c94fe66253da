// The shared modal dialog on the platform's <dialog>. Escape and a press on
// the backdrop only ask the owner to close (never for a required dialog);
// the content exists only while open.
import {
  useEffect,
  useId,
  useLayoutEffect,
  useRef,
  type KeyboardEvent,
  type ReactNode,
} from 'react';
import { X } from 'lucide-react';
import { translate } from '../../i18n/core';
import { modalClosed, modalOpened } from './modalLayer';
import './dialog.css';

export interface DialogProps {
  open: boolean;
  title: string;
  children?: ReactNode;
  footer?: ReactNode;
  wide?: boolean;
  required?: boolean;
  onClose: () => void;
}

export function Dialog({ open, title, children, footer, wide, required, onClose }: DialogProps) {
  const ref = useRef<HTMLDialogElement>(null);
  const titleId = useId();
  const closeRef = useRef(onClose);
  closeRef.current = onClose;
  const requiredRef = useRef(required);
  requiredRef.current = required;

  useEffect(() => {
    const dialog = ref.current;
    if (!dialog) return;
    if (open && !dialog.open) dialog.showModal();
    if (!open && dialog.open) dialog.close();
    if (open) modalOpened(dialog);
    else modalClosed(dialog);
  }, [open]);

  // A dialog whose owner stops rendering it while open is closed before it
  // leaves the page (a layout cleanup still finds it attached), so the
  // platform gives the focus back to where it was; a removed open dialog
  // would leave it on the body.
  useLayoutEffect(() => {
    const dialog = ref.current;
    return () => {
      if (dialog?.open) dialog.close();
      if (dialog) modalClosed(dialog);
    };
  }, []);

  useEffect(() => {
    const dialog = ref.current;
    if (!dialog) return;
    // Close requests that are not a key press (e.g. a system back gesture).
    const onCancel = (event: Event) => {
      event.preventDefault();
      if (!requiredRef.current) closeRef.current();
    };
    dialog.addEventListener('cancel', onCancel);
    return () => dialog.removeEventListener('cancel', onCancel);
  }, []);

  const onKeyDown = (event: KeyboardEvent<HTMLDialogElement>) => {
    if (event.key !== 'Escape') return;
    // Cancelling the key stops the platform's own close; a menu inside that
    // already used the key has stopped it from reaching here.
    event.preventDefault();
    if (!required) onClose();
  };

  return (
    <dialog
      ref={ref}
      className={wide ? 'dialog dialog-wide' : 'dialog'}
      aria-labelledby={titleId}
      onKeyDown={onKeyDown}
      onClick={(event) => {
        if (event.target === ref.current && !required) onClose();
      }}
    >
      {open && (
        <div className="dialog-box">
          <header className="dialog-head">
            <h2 id={titleId} className="dialog-title">
              {title}
            </h2>
            {!required && (
              <button
                type="button"
                className="icon-button"
                aria-label={translate('common.close')}
                title={translate('common.close')}
                onClick={onClose}
              >
                <X aria-hidden="true" size={18} />
              </button>
            )}
          </header>
          <div className="dialog-body">{children}</div>
          {footer && <footer className="dialog-foot">{footer}</footer>}
        </div>
      )}
    </dialog>
  );
}
