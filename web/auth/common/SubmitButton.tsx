import { LoaderCircle } from 'lucide-react';
import type { ReactNode } from 'react';

interface SubmitButtonProps {
  busy: boolean;
  /** Shown beside the spinner while the form is being sent. */
  busyLabel: ReactNode;
  children: ReactNode;
}

/** The full-width primary button that sends an account form. */
export function SubmitButton({ busy, busyLabel, children }: SubmitButtonProps) {
  return (
    <button
      type="submit"
      className="button button-primary button-block"
      aria-busy={busy || undefined}
    >
      {busy ? (
        <>
          <LoaderCircle size={18} className="spin" aria-hidden="true" />
          {busyLabel}
        </>
      ) : (
        children
      )}
    </button>
  );
}
