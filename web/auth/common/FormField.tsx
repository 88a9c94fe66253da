import type { ReactNode } from 'react';

interface FormFieldProps {
  id: string;
  label: ReactNode;
  /** Shown under the control; an error takes its place. */
  hint?: ReactNode;
  error?: string | null;
  /** Extra content under the hint or error (the password rules). */
  after?: ReactNode;
  children: ReactNode;
}

/** The ids a control inside a FormField should name in aria-describedby. */
export function describedBy(
  id: string,
  field: { hint?: unknown; error?: unknown },
  extra?: string,
) {
  const ids = [field.error ? `${id}-error` : field.hint ? `${id}-hint` : '', extra ?? ''];
  return ids.filter(Boolean).join(' ') || undefined;
}

export function FormField({ id, label, hint, error, after, children }: FormFieldProps) {
  return (
    <div className="field">
      <label className="field-label" htmlFor={id}>
        {label}
      </label>
      {children}
      {error ? (
        <p id={`${id}-error`} className="field-error" role="alert">
          {error}
        </p>
      ) : hint ? (
        <p id={`${id}-hint`} className="field-hint">
          {hint}
        </p>
      ) : null}
      {after}
    </div>
  );
}
