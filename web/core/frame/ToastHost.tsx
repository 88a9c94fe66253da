import { useEffect, useRef, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { CircleCheck, TriangleAlert, X } from 'lucide-react';
import { translate } from '../../i18n/core';
import { useStore } from '../store';
import { useRoute } from '../useRoute';
import { openModals, topLayerHost } from './modalLayer';
import { attachToastHost, hideToast, routePathChanged, toastState } from './toasts';
import './toast.css';

export function ToastHost({ children }: { children: ReactNode }) {
  const toast = useStore(toastState);
  const { path } = useRoute();
  // Inside an open modal dialog the region shares the dialog's top layer, so the
  // toast is neither dimmed by the backdrop nor made inert by the dialog.
  const modalHost = topLayerHost(useStore(openModals));
  const lastPath = useRef(path);

  useEffect(() => attachToastHost(), []);

  useEffect(() => {
    if (lastPath.current !== path) {
      lastPath.current = path;
      routePathChanged(path);
    }
  }, [path]);

  const region = (
    <div className="toast-region" role="status" aria-live="polite">
      {toast && (
        <div className={toast.tone === 'error' ? 'toast toast-error' : 'toast'}>
          {toast.tone === 'error' ? (
            <TriangleAlert size={18} aria-hidden="true" />
          ) : (
            <CircleCheck size={18} aria-hidden="true" />
          )}
          <span className="toast-text">{toast.text}</span>
          {toast.action && (
            <button
              type="button"
              className="toast-action"
              onClick={() => {
                const action = toast.action;
                hideToast(toast.id);
                action?.run();
              }}
            >
              {toast.action.label}
            </button>
          )}
          <button
            type="button"
            className="icon-button toast-dismiss"
            aria-label={translate('shell.toast.dismiss')}
            title={translate('shell.toast.dismiss')}
            onClick={() => hideToast(toast.id)}
          >
            <X size={16} aria-hidden="true" />
          </button>
        </div>
      )}
    </div>
  );

  return (
    <>
      {children}
      {modalHost ? createPortal(region, modalHost) : region}
    </>
  );
}
