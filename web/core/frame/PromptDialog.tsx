import { useEffect, useId, useRef, useState, type FormEvent } from 'react';
import { translate } from '../../i18n/core';
import { Dialog } from './Dialog';

export interface PromptDialogProps {
  open: boolean;
  title: string;
  label: string;
  initialValue?: string;
  confirmLabel: string;
  placeholder?: string;
  busy?: boolean;
  error?: string | null;
  /** Longest text the field takes (default PROMPT_MAX_LENGTH). */
  maxLength?: number;
  onSubmit: (text: string) => void;
  onClose: () => void;
}

export const PROMPT_MAX_LENGTH = 120;

export function PromptDialog(props: PromptDialogProps) {
  const { open, title, label, initialValue = '', confirmLabel, placeholder, busy, error } = props;
  const [text, setText] = useState(initialValue);
  const input = useRef<HTMLInputElement>(null);
  const fieldId = useId();
  const errorId = useId();

  useEffect(() => {
    if (!open) return;
    setText(initialValue);
    const frame = requestAnimationFrame(() => {
      input.current?.focus();
      input.current?.select();
    });
    return () => cancelAnimationFrame(frame);
    // Only a fresh opening starts from the initial text.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open]);

  const submit = (event?: FormEvent) => {
    event?.preventDefault();
    const trimmed = text.trim();
    if (busy || !trimmed) return;
    props.onSubmit(trimmed);
  };

  return (
    <Dialog
      open={open}
      title={title}
      onClose={props.onClose}
      footer={
        <>
          <button type="button" className="button" onClick={props.onClose}>
            {translate('common.cancel')}
          </button>
          <button
            type="button"
            className="button button-primary"
            disabled={busy}
            onClick={() => submit()}
          >
            {busy ? translate('shell.dialog.working') : confirmLabel}
          </button>
        </>
      }
    >
      <form onSubmit={submit} noValidate>
        <label className="field-label" htmlFor={fieldId}>
          {label}
        </label>
        <input
          ref={input}
          id={fieldId}
          className="text-field"
          value={text}
          maxLength={props.maxLength ?? PROMPT_MAX_LENGTH}
          placeholder={placeholder}
          aria-invalid={error ? true : undefined}
          aria-describedby={error ? errorId : undefined}
          onChange={(e) => setText(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === 'Enter' && !e.nativeEvent.isComposing) {
              e.preventDefault();
              submit();
            }
          }}
        />
        <p id={errorId} className="field-error" role={error ? 'alert' : undefined}>
          {error}
        </p>
      </form>
    </Dialog>
  );
}
