// Landing page of the reset link (#/reset?token=…): choose a new password.
import { useRef, useState, type FormEvent } from 'react';
import { resetPassword } from '../../core/api';
import type { AccountScreenProps } from '../../core/router';
import { routeHref } from '../../core/router';
import { navigate } from '../../core/router';
import { lastEmail, token as sessionToken } from '../../core/session';
import { translate } from '../../i18n/core';
import { AccountPage } from '../AccountPage';
import { BackToLoginLink } from '../common/BackToLoginLink';
import { FormBanner } from '../common/FormBanner';
import { describedBy, FormField } from '../common/FormField';
import { NewPasswordField } from '../common/NewPasswordField';
import { PasswordField } from '../PasswordField';
import { StatusBox } from '../StatusBox';
import { newPasswordCheck } from './newPasswordCheck';
import { resetFailure } from './resetFailure';
import { SubmitButton } from '../common/SubmitButton';
import { keepOutcome, keptOutcome, useKeptOutcome } from '../common/keptOutcome';
import '../common/account-screens.css';
import '../../i18n/catalogue/later/auth-accounts';

type ResetState = 'form' | 'ok' | 'expired' | 'invalid';

// A different link opened over this one starts afresh.
export default function ResetScreen(props: AccountScreenProps) {
  const token = props.route.query.get('token')?.trim() ?? '';
  // Password managers file the new password under the form's username; the
  // link may name the account, else the address last used to sign in here.
  const email = props.route.query.get('email')?.trim() || lastEmail();
  useKeptOutcome('reset');
  return (
    <NewPasswordForm
      key={token}
      token={token}
      email={email}
      signOutLocally={props.signOutLocally}
    />
  );
}

function NewPasswordForm({
  token,
  email,
  signOutLocally,
}: {
  token: string;
  email: string;
  signOutLocally: () => void;
}) {
  // After a reset the used token leaves the address; a reload then shows the
  // outcome again instead of a form that would only fail.
  const [state, setState] = useState<ResetState>(() =>
    token ? 'form' : keptOutcome('reset') ? 'ok' : 'invalid',
  );
  const [password, setPassword] = useState('');
  const [confirmation, setConfirmation] = useState('');
  const [passwordError, setPasswordError] = useState<string | null>(null);
  const [confirmError, setConfirmError] = useState<string | null>(null);
  const [general, setGeneral] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const passwordRef = useRef<HTMLInputElement>(null);
  const confirmRef = useRef<HTMLInputElement>(null);

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (busy) return;
    setGeneral(null);
    const refused = newPasswordCheck(password, confirmation);
    if (refused) {
      if (refused.field === 'password') {
        setPasswordError(translate(refused.key));
        passwordRef.current?.focus();
      } else {
        setConfirmError(translate(refused.key));
        confirmRef.current?.focus();
      }
      return;
    }
    setBusy(true);
    try {
      await resetPassword(token, password);
      setPassword('');
      setConfirmation('');
      // The server has ended every session of this account, ours included.
      if (sessionToken()) signOutLocally();
      keepOutcome({ screen: 'reset' });
      setState('ok');
      navigate('/reset', true);
    } catch (error) {
      const failure = resetFailure(error);
      if (failure.state !== 'form') setState(failure.state);
      else if (failure.field === 'password') {
        setPasswordError(failure.text);
        passwordRef.current?.focus();
      } else setGeneral(failure.text);
    } finally {
      setBusy(false);
    }
  }

  const title = translate('auth.reset.title');

  if (state !== 'form') {
    const again = (
      <>
        <a className="button button-primary" href={routeHref('/forgot')}>
          {translate('auth.reset.again')}
        </a>
        <BackToLoginLink />
      </>
    );
    return (
      <AccountPage title={title}>
        {state === 'ok' ? (
          <StatusBox
            tone="ok"
            title={translate('auth.reset.ok')}
            text={<p>{translate('auth.reset.okDesc')}</p>}
            actions={<BackToLoginLink primary label="auth.reset.loginNew" />}
          />
        ) : state === 'expired' ? (
          <StatusBox
            tone="warn"
            title={translate('auth.reset.expired')}
            text={<p>{translate('auth.reset.expiredDesc')}</p>}
            actions={again}
          />
        ) : (
          <StatusBox
            tone="error"
            title={translate('auth.reset.invalid')}
            text={<p>{translate(token ? 'auth.reset.usedDesc' : 'auth.reset.missingDesc')}</p>}
            actions={again}
          />
        )}
      </AccountPage>
    );
  }

  return (
    <AccountPage title={title} tagline={translate('auth.reset.sub')}>
      <form className="account-form" onSubmit={(e) => void submit(e)} noValidate>
        {email ? (
          <input
            type="email"
            name="username"
            autoComplete="username"
            value={email}
            readOnly
            hidden
          />
        ) : null}
        <FormBanner message={general} />
        <NewPasswordField
          id="reset-password"
          label={translate('auth.reset.newPw')}
          error={passwordError}
          inputRef={passwordRef}
          value={password}
          autoFocus
          readOnly={busy}
          onChange={(value) => {
            setPassword(value);
            setPasswordError(null);
          }}
        />
        <FormField id="reset-confirm" label={translate('auth.reset.confirm')} error={confirmError}>
          <PasswordField
            id="reset-confirm"
            inputRef={confirmRef}
            value={confirmation}
            autoComplete="new-password"
            readOnly={busy}
            invalid={Boolean(confirmError)}
            describedBy={describedBy('reset-confirm', { error: confirmError })}
            onChange={(value) => {
              setConfirmation(value);
              setConfirmError(null);
            }}
          />
        </FormField>
        <SubmitButton busy={busy} busyLabel={translate('common.saving')}>
          {translate('auth.reset.submit')}
        </SubmitButton>
      </form>
    </AccountPage>
  );
}
