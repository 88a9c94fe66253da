// After registering: where the verification mail went and a way to ask for
// another, or, on a server without mail, what happens instead.
import { LoaderCircle } from 'lucide-react';
import { useEffect, useState } from 'react';
import { resendVerification } from '../../core/api';
import { routeHref } from '../../core/router';
import { translate, translateRich, type CatalogueKey } from '../../i18n/core';
import { BackToLoginLink } from '../common/BackToLoginLink';
import { MailAddress } from '../common/MailAddress';
import { StatusBox } from '../StatusBox';
import { useResendCountdown } from '../useResendCountdown';
import '../../i18n/catalogue/later/auth-accounts';
import '../../i18n/catalogue/later/auth-signin';

interface MailSentBoxProps {
  email: string;
  mailEnabled: boolean;
  title?: CatalogueKey;
}

type Resend = 'idle' | 'sending' | 'sent' | 'failed';

export function MailSentBox({ email, mailEnabled, title = 'auth.mail.title' }: MailSentBoxProps) {
  const countdown = useResendCountdown();
  const [resend, setResend] = useState<Resend>('idle');
  const { start } = countdown;

  // The mail has just gone out; asking again at once would only duplicate it.
  useEffect(() => {
    if (mailEnabled) start();
  }, [mailEnabled, start]);

  if (!mailEnabled) {
    return (
      <StatusBox
        tone="info"
        title={translate('auth.mail.pendingTitle')}
        text={
          <p>{translateRich('auth.mail.pendingDesc', { email: <MailAddress email={email} /> })}</p>
        }
        actions={<BackToLoginLink primary />}
      />
    );
  }

  async function again() {
    if (resend === 'sending' || countdown.secondsLeft > 0) return;
    setResend('sending');
    try {
      await resendVerification(email);
      setResend('sent');
      start();
    } catch {
      setResend('failed');
    }
  }

  const hint: CatalogueKey =
    resend === 'sent'
      ? 'auth.mail.resentHint'
      : resend === 'failed'
        ? 'auth.mail.resendFailedHint'
        : 'auth.notReceived';

  return (
    <StatusBox
      tone="ok"
      title={translate(title)}
      text={
        <>
          <p>{translateRich('auth.mail.sentTo', { email: <MailAddress email={email} /> })}</p>
          <p className="status-hint">{translate(hint)}</p>
        </>
      }
      actions={
        <>
          <a className="button button-primary" href={routeHref('/login')}>
            {translate('auth.goLogin')}
          </a>
          <button
            type="button"
            className="button"
            disabled={resend === 'sending' || countdown.secondsLeft > 0}
            onClick={() => void again()}
          >
            {resend === 'sending' ? (
              <LoaderCircle size={16} className="spin" aria-hidden="true" />
            ) : null}
            {countdown.secondsLeft > 0
              ? translate('auth.resendIn', { count: countdown.secondsLeft })
              : translate('auth.resend')}
          </button>
        </>
      }
    />
  );
}
