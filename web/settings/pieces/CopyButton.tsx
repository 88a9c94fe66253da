import { Check, Copy } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { translate } from '../../i18n/core';
import './pieces.css';

interface CopyButtonProps {
  text: string;
  label?: string;
  copiedLabel?: string;
  ariaLabel?: string;
  className?: string;
}

const COPIED_FOR_MS = 1600;

type CopyState = 'idle' | 'copied' | 'failed';

export function CopyButton({ text, label, copiedLabel, ariaLabel, className }: CopyButtonProps) {
  const [state, setState] = useState<CopyState>('idle');
  const timer = useRef<number | undefined>(undefined);

  useEffect(() => () => window.clearTimeout(timer.current), []);

  async function copy() {
    window.clearTimeout(timer.current);
    try {
      // Missing outside secure contexts and refused without focus; both end
      // in the failure label so the user knows to copy by hand.
      if (!navigator.clipboard) throw new Error('no clipboard');
      await navigator.clipboard.writeText(text);
      setState('copied');
      timer.current = window.setTimeout(() => setState('idle'), COPIED_FOR_MS);
    } catch {
      setState('failed');
    }
  }

  const shown =
    state === 'copied'
      ? (copiedLabel ?? translate('common.copied'))
      : state === 'failed'
        ? translate('settings.copyFailed')
        : (label ?? translate('common.copy'));

  return (
    <button
      type="button"
      className={['button', 'copy-button', className].filter(Boolean).join(' ')}
      aria-label={ariaLabel}
      onClick={() => void copy()}
    >
      {state === 'copied' ? (
        <Check size={16} aria-hidden="true" />
      ) : (
        <Copy size={16} aria-hidden="true" />
      )}
      <span aria-live="polite">{shown}</span>
    </button>
  );
}
