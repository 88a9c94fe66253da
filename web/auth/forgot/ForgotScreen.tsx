// Asks for a password reset mail (#/forgot).
import { LoaderCircle } from 'lucide-react';
import { useRef, useState, type FormEvent } from 'react';
import { forgotPassword } from '../../core/api';
import type { AccountScreenProps } from '../../core/router';
import { routeHref } from '../../core/router';
import { lastEmail } from '../../core/session';
import { translate, translateRich, type CatalogueKey } from '../../i18n/core';
import { AccountPage } from '../AccountPage';
import { BackToLoginLink } from '../common/BackToLoginLink';
import { FormBanner } from '../common/FormBanner';
import { describedBy, FormField } from '../common/FormField';
import { MailAddress } from '../common/MailAddress';
import { isValidEmail } from '../emailCheck';
import { StatusBox } from '../StatusBox';
import { useAuthConfig } from '../useAuthConfig';
import { useResendCountdown } from '../useResendCountdown';
import { forgotFailure } from './forgotFailure';
import { SubmitButton } from '../common/SubmitButton';
import { recordFailure, reviveFailure, type FailureRecord } from '../common/failureRecord';
import { keepOutcome, useKeptOutcome } from '../common/keptOutcome';
import { useLanguageCarry, type Carried } from '../common/languageCarry';
import '../../i18n/catalogue/later/auth-accounts';
import '../../i18n/catalogue/later/auth-signin';

type ForgotFields = { email: string };
import '../common/account-screens.css';

export default function ForgotScreen(_props: AccountScreenProps) {
  const { config, loaded } = useAuthConfig();
  const kept = useKeptOutcome('forgot');
  // What was typed and refused before a language change reloaded the page.
  const checkKey = useRef<CatalogueKey | null>(null);
  const failure = useRef<FailureRecord | null>(null);
  const carried: Carried<ForgotFields> | null = useLanguageCarry<ForgotFields>(
    'forgot',
    { email: lastEmail() },
    (): Carried<ForgotFields> => ({
      fields: { email },
      errors: checkKey.current ? { email: checkKey.current } : {},
      failure: failure.current,
    }),
  );
  const [email, setEmail] = useState<string>(() => carried?.fields.email ?? lastEmail());
  const [emailError, setEmailError] = useState<string | null>(() => {
    const key = carried?.errors.email;
    if (!key) return null;
    checkKey.current = key;
    return translate(key);
  });
  const [general, setGeneral] = useState<string | null>(() => {
    if (!carried?.failure) return null;
    const shown = forgotFailure(reviveFailure(carried.failure));
    if (shown.noMail) return null;
    failure.current = carried.failure;
    return shown.text;
  });
  const [sending, setSending] = useState(false);
  const [sentTo, setSentTo] = useState<string | null>(kept?.email ?? null);
  const [noMail, setNoMail] = useState(false);
  const countdown = useResendCountdown();
  const field = useRef<HTMLInputElement>(null);

  async function send(address: string) {
    if (sending) return;
    checkKey.current = null;
    failure.current = null;
    if (!isValidEmail(address)) {
      checkKey.current = address.trim() === '' ? 'auth.emailRequired' : 'auth.emailInvalid';
      setEmailError(translate(checkKey.current));
      field.current?.focus();
      return;
    }
    setGeneral(null);
    setSending(true);
    try {
      await forgotPassword(address.trim());
      keepOutcome({ screen: 'forgot', email: address.trim() });
      setSentTo(address.trim());
      countdown.start();
    } catch (error) {
      const shown = forgotFailure(error);
      if (shown.noMail) setNoMail(true);
      else {
        failure.current = recordFailure(error);
        setGeneral(shown.text);
      }
    } finally {
      setSending(false);
    }
  }

  const title = translate('auth.forgot.title');

  // Unlike registration, only a server that says it mails counts as mailing.
  if ((loaded && config?.mail_enabled !== true) || noMail) {
    return (
      <AccountPage title={title}>
        <StatusBox
          tone="info"
          title={translate('auth.forgot.noMail')}
          text={<p>{translate('auth.forgot.noMailDesc')}</p>}
          actions={<BackToLoginLink primary />}
        />
      </AccountPage>
    );
  }

  if (sentTo !== null) {
    const counting = countdown.secondsLeft > 0;
    return (
      <AccountPage title={title}>
        <StatusBox
          tone="ok"
          title={translate('auth.forgot.sentTitle')}
          text={
            <>
              <p>
                {translateRich('auth.forgot.sentDesc', { email: <MailAddress email={sentTo} /> })}
              </p>
              {general ? (
                <p className="status-alert" role="alert">
                  {general}
                </p>
              ) : (
                <p className="status-hint">{translate('auth.notReceived')}</p>
              )}
            </>
          }
          actions={
            <>
              <BackToLoginLink primary />
              <button
                type="button"
                className="button"
                disabled={sending || counting}
                onClick={() => void send(sentTo)}
              >
                {sending ? <LoaderCircle size={16} className="spin" aria-hidden="true" /> : null}
                {counting
                  ? translate('auth.resendIn', { count: countdown.secondsLeft })
                  : translate('auth.resend')}
              </button>
            </>
          }
        />
      </AccountPage>
    );
  }

  return (
    <AccountPage
      title={title}
      tagline={translate('auth.forgot.sub')}
      switchLine={translateRich('auth.forgot.remembered', {
        link: <a href={routeHref('/login')}>{translate('auth.backToLogin')}</a>,
      })}
    >
      <form
        className="account-form"
        onSubmit={(e: FormEvent) => {
          e.preventDefault();
          void send(email);
        }}
        noValidate
      >
        <FormBanner message={general} />
        <FormField id="forgot-email" label={translate('auth.email')} error={emailError}>
          <input
            ref={field}
            id="forgot-email"
            className="text-field"
            type="email"
            inputMode="email"
            autoComplete="email"
            autoCapitalize="off"
            spellCheck={false}
            autoFocus
            value={email}
            readOnly={sending}
            aria-invalid={emailError ? true : undefined}
            aria-describedby={describedBy('forgot-email', { error: emailError })}
            onChange={(e) => {
              setEmail(e.target.value);
              setEmailError(null);
              checkKey.current = null;
            }}
          />
        </FormField>
        <SubmitButton busy={sending} busyLabel={translate('auth.sending')}>
          {translate('auth.forgot.submit')}
        </SubmitButton>
      </form>
    </AccountPage>
  );
}
