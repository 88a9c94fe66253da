// Asks for a new verification mail when the link in hand is dead.
import { LoaderCircle } from 'lucide-react';
import { useState, type FormEvent } from 'react';
import { resendVerification } from '../../core/api';
import { lastEmail } from '../../core/session';
import { translate } from '../../i18n/core';
import { isValidEmail } from '../emailCheck';
import { useResendCountdown } from '../useResendCountdown';
import '../../i18n/catalogue/later/auth-accounts';
import '../../i18n/catalogue/later/auth-signin';

type Send = 'idle' | 'sending' | 'sent' | 'failed';

export function ResendBox() {
  const [email, setEmail] = useState(lastEmail);
  const [send, setSend] = useState<Send>('idle');
  const countdown = useResendCountdown();
  const valid = isValidEmail(email);
  const counting = countdown.secondsLeft > 0;

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (!valid || send === 'sending' || counting) return;
    setSend('sending');
    try {
      await resendVerification(email.trim());
      setSend('sent');
      countdown.start();
    } catch {
      setSend('failed');
    }
  }

  return (
    <form className="resend-box" onSubmit={(e) => void submit(e)} noValidate>
      <label className="field-label" htmlFor="resend-email">
        {translate('auth.resendBox.label')}
      </label>
      <div className="resend-box__line">
        <input
          id="resend-email"
          className="text-field"
          type="email"
          inputMode="email"
          autoComplete="email"
          autoCapitalize="off"
          spellCheck={false}
          value={email}
          aria-invalid={email.trim() !== '' && !valid ? true : undefined}
          aria-describedby="resend-note"
          onChange={(e) => setEmail(e.target.value)}
        />
        <button
          type="submit"
          className="button button-primary"
          disabled={!valid || counting || send === 'sending'}
        >
          {send === 'sending' ? (
            <LoaderCircle size={16} className="spin" aria-hidden="true" />
          ) : null}
          {counting
            ? translate('auth.resendBox.seconds', { count: countdown.secondsLeft })
            : translate('auth.resendBox.submit')}
        </button>
      </div>
      {send === 'failed' ? (
        <p id="resend-note" className="field-error" role="alert">
          {translate('auth.sendFailed')}
        </p>
      ) : (
        <p id="resend-note" className="field-hint" role="status">
          {translate(send === 'sent' ? 'auth.resendBox.sent' : 'auth.resendBox.hint')}
        </p>
      )}
    </form>
  );
}
