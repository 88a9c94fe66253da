// Sign-in with e-mail and password to the default server or a typed one, the
// server's single sign-on, and help for an unverified address.
import { useEffect, useId, useRef, useState, type FormEvent } from 'react';
import { login, resendVerification } from '../core/api';
import { isNarrow } from '../core/narrow';
import { routeHref } from '../core/router';
import { defaultBaseUrl, normalizeServerAddress, trimTrailingSlashes } from '../core/serverAddress';
import { baseUrl, lastEmail, saveSession, storedBaseUrl } from '../core/session';
import { SESSION_KEYS, sessionStore } from '../core/storage';
import { translate, translateRich, type CatalogueKey } from '../i18n/core';
import { previewSiteTheme } from '../theme/runtime';
import { AccountPage } from './AccountPage';
import { Backdrop } from './Backdrop';
import { isValidEmail } from './emailCheck';
import { ssoAddress } from './ssoAddress';
import { PasswordField } from './PasswordField';
import { StatusBox } from './StatusBox';
import { useAuthConfig } from './useAuthConfig';
import { useResendCountdown } from './useResendCountdown';
import { SubmitButton } from './common/SubmitButton';
import { recordFailure, reviveFailure, type FailureRecord } from './common/failureRecord';
import { useLanguageCarry, type Carried } from './common/languageCarry';
import { signInFailure } from './signInFailure';
import '../i18n/catalogue/later/auth-signin';

export const SSO_AUTO_KEY = SESSION_KEYS.ssoAuto;
const SSO_AUTO_PAUSE_MS = 30_000;

type ResendState = 'idle' | 'busy' | 'sent' | 'error';

/** Starts single sign-on by itself at most once per 30 s, never after a sign-out. */
export function maybeStartSso(
  ssoUrl: string | undefined,
  go: (url: string) => void = (url) => window.location.replace(url),
): void {
  if (!ssoUrl) return;
  if (sessionStore.get(SESSION_KEYS.ssoManual) === '1') return;
  if (baseUrl() !== trimTrailingSlashes(defaultBaseUrl())) return;
  const last = Number(sessionStore.get(SSO_AUTO_KEY) ?? '0') || 0;
  if (Date.now() - last < SSO_AUTO_PAUSE_MS) return;
  // Without the pause marker this could loop.
  if (!sessionStore.set(SSO_AUTO_KEY, String(Date.now()))) return;
  go(ssoUrl);
}

export interface SignInScreenProps {
  expired: boolean;
  onSuccess: () => void;
}

type CheckField = 'email' | 'password' | 'server';
type SignInFields = { email: string; server: string };

export function SignInScreen({ expired, onSuccess }: SignInScreenProps) {
  const defaultServer = trimTrailingSlashes(defaultBaseUrl());
  // What was typed and refused before a language change reloaded the page.
  const checkErrors = useRef<Partial<Record<CheckField, CatalogueKey>>>({});
  const failure = useRef<FailureRecord | null>(null);
  const carried: Carried<SignInFields> | null = useLanguageCarry<SignInFields>(
    'signin',
    { email: lastEmail(), server: baseUrl() },
    (): Carried<SignInFields> => ({
      fields: { email, server },
      errors: checkErrors.current,
      failure: failure.current,
    }),
  );
  const [server, setServer] = useState<string>(() => carried?.fields.server ?? baseUrl());
  const [confirmedServer, setConfirmedServer] = useState(() => {
    const carriedServer = carried && normalizeServerAddress(carried.fields.server);
    return carriedServer || baseUrl();
  });
  const [email, setEmail] = useState<string>(() => carried?.fields.email ?? lastEmail());
  const [password, setPassword] = useState('');
  const [busy, setBusy] = useState(false);
  const [emailError, setEmailError] = useState<string | null>(null);
  const [passwordError, setPasswordError] = useState<string | null>(null);
  const [serverError, setServerError] = useState<string | null>(null);
  const [unverified, setUnverified] = useState<string | null>(null);
  const [resend, setResend] = useState<ResendState>('idle');
  const [advanced, setAdvanced] = useState(() => {
    if (carried && carried.fields.server !== baseUrl()) return true;
    const stored = storedBaseUrl();
    return stored !== '' && stored !== defaultServer;
  });
  const countdown = useResendCountdown();
  const { config, loaded } = useAuthConfig(confirmedServer);

  const emailRef = useRef<HTMLInputElement>(null);
  const passwordRef = useRef<HTMLInputElement>(null);
  const serverRef = useRef<HTMLInputElement>(null);
  const ids = {
    email: useId(),
    emailError: useId(),
    password: useId(),
    passwordError: useId(),
    server: useId(),
    serverNote: useId(),
  };

  useEffect(() => {
    if (isNarrow()) return;
    (email ? passwordRef : emailRef).current?.focus();
    // Only on opening.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const ssoUrl = ssoAddress(config?.sso_url) ?? undefined;
  useEffect(() => maybeStartSso(ssoUrl), [ssoUrl]);

  const showServerError = (message: string) => {
    setServerError(message);
    setAdvanced(true);
    requestAnimationFrame(() => serverRef.current?.focus());
  };

  const showCheckError = (field: CheckField, key: CatalogueKey) => {
    checkErrors.current = { [field]: key };
    if (field === 'server') showServerError(translate(key));
    if (field === 'email') {
      setEmailError(translate(key));
      emailRef.current?.focus();
    }
    if (field === 'password') {
      setPasswordError(translate(key));
      passwordRef.current?.focus();
    }
  };

  const showFailure = (error: unknown, address: string) => {
    failure.current = recordFailure(error);
    const shown = signInFailure(error);
    if (shown.place === 'unverified') {
      setUnverified(address);
      setResend('idle');
    } else if (shown.place === 'server') {
      showServerError(shown.text);
    } else {
      setPasswordError(shown.text);
      if (shown.selectPassword) requestAnimationFrame(() => passwordRef.current?.select());
    }
  };

  // The error shown before a language change, again in the new language.
  useEffect(() => {
    if (!carried) return;
    const [field, key] = (Object.entries(carried.errors)[0] ?? []) as [
      CheckField | undefined,
      CatalogueKey | undefined,
    ];
    if (field && key) showCheckError(field, key);
    else if (carried.failure)
      showFailure(reviveFailure(carried.failure), carried.fields.email.trim());
    // Only on opening.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const clearErrors = () => {
    checkErrors.current = {};
    failure.current = null;
  };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    setEmailError(null);
    setPasswordError(null);
    setServerError(null);
    setUnverified(null);
    clearErrors();

    const target = normalizeServerAddress(server);
    if (!target) {
      showCheckError('server', 'auth.login.badServer');
      return;
    }
    const address = email.trim();
    if (!isValidEmail(address)) {
      showCheckError('email', address ? 'auth.emailInvalid' : 'auth.emailRequired');
      return;
    }
    if (!password) {
      showCheckError('password', 'auth.login.pwRequired');
      return;
    }

    setBusy(true);
    try {
      const answer = await login(address, password, target);
      saveSession(target, answer.token, answer.scopes ?? '', answer.user);
      setPassword('');
      setBusy(false);
      onSuccess();
      return;
    } catch (error) {
      showFailure(error, address);
    }
    setBusy(false);
  };

  const sendAgain = async () => {
    if (!unverified) return;
    setResend('busy');
    try {
      const target = normalizeServerAddress(server);
      if (!target) throw new Error('bad server');
      await resendVerification(unverified, target);
      setResend('sent');
      countdown.start();
    } catch {
      setResend('error');
    }
  };

  const siteName = config?.site_name?.trim();
  const title = siteName && siteName !== 'Pennory' ? siteName : translate('app.name');
  const registration = loaded ? config?.registration : undefined;
  const switchLine =
    registration && registration !== 'closed'
      ? translateRich('auth.login.noAccount', {
          link: (
            <a href={routeHref('/register')}>
              {translate(registration === 'invite' ? 'auth.login.signUpInvite' : 'auth.signUp')}
            </a>
          ),
        })
      : undefined;

  const resendLabel =
    resend === 'busy'
      ? translate('auth.sending')
      : countdown.secondsLeft > 0
        ? translate('auth.resendIn', { count: countdown.secondsLeft })
        : resend === 'sent'
          ? translate('auth.login.sendAgain')
          : translate('auth.resendVerification');

  return (
    <AccountPage
      title={title}
      tagline={translate('auth.login.sub')}
      backdrop={<Backdrop />}
      switchLine={switchLine}
    >
      <form className="account-form" onSubmit={submit} noValidate>
        {expired && <StatusBox tone="warn" title={translate('auth.login.expired')} />}
        {unverified && (
          <div className="status-box status-warn" role="alert">
            <div className="status-content">
              <p className="status-title">
                <strong>{translate('auth.login.unverified')}</strong>
              </p>
              <p className="status-text">
                {resend === 'sent'
                  ? translateRich('auth.login.resent', {
                      email: (
                        <strong>
                          <code>{unverified}</code>
                        </strong>
                      ),
                    })
                  : resend === 'error'
                    ? translate('auth.sendFailed')
                    : translate('auth.login.openLink')}
              </p>
              <div className="status-actions">
                <button
                  type="button"
                  className="button"
                  disabled={resend === 'busy' || countdown.secondsLeft > 0}
                  onClick={sendAgain}
                >
                  {resendLabel}
                </button>
              </div>
            </div>
          </div>
        )}

        <div className="field">
          <label className="field-label" htmlFor={ids.email}>
            {translate('auth.email')}
          </label>
          <input
            ref={emailRef}
            id={ids.email}
            className="text-field"
            type="email"
            inputMode="email"
            autoComplete="username"
            autoCapitalize="off"
            spellCheck={false}
            value={email}
            readOnly={busy}
            aria-invalid={emailError ? true : undefined}
            aria-describedby={emailError ? ids.emailError : undefined}
            onChange={(e) => {
              setEmail(e.target.value);
              setEmailError(null);
              if (checkErrors.current.email) clearErrors();
            }}
          />
          {emailError && (
            <p id={ids.emailError} className="field-error" role="alert">
              {emailError}
            </p>
          )}
        </div>

        {/* The link sits on the label's line but after the field in the
            tab order, so Tab goes from the e-mail straight to the password. */}
        <div className="field field-with-aside">
          <label className="field-label" htmlFor={ids.password}>
            {translate('auth.password')}
          </label>
          <PasswordField
            id={ids.password}
            inputRef={passwordRef}
            value={password}
            autoComplete="current-password"
            readOnly={busy}
            invalid={Boolean(passwordError)}
            describedBy={passwordError ? ids.passwordError : undefined}
            onChange={(value) => {
              setPassword(value);
              setPasswordError(null);
              if (checkErrors.current.password || failure.current) clearErrors();
            }}
          />
          {passwordError && (
            <p id={ids.passwordError} className="field-error" role="alert">
              {passwordError}
            </p>
          )}
          <a className="field-aside" href={routeHref('/forgot')}>
            {translate('auth.login.forgot')}
          </a>
        </div>

        <SubmitButton busy={busy} busyLabel={translate('auth.login.signingIn')}>
          {translate('auth.signIn')}
          <kbd className="key-hint" aria-hidden="true">
            {translate('auth.login.enterKey')}
          </kbd>
        </SubmitButton>

        {ssoUrl && (
          <a className="button button-block" href={ssoUrl}>
            {translate('auth.login.sso')}
          </a>
        )}

        <details
          className="advanced"
          open={advanced}
          onToggle={(e) => setAdvanced((e.currentTarget as HTMLDetailsElement).open)}
        >
          <summary>{translate('auth.login.advanced')}</summary>
          <div className="field">
            <label className="field-label" htmlFor={ids.server}>
              {translate('auth.login.server')}
            </label>
            <input
              ref={serverRef}
              id={ids.server}
              className="text-field"
              type="url"
              inputMode="url"
              autoCapitalize="off"
              autoComplete="off"
              spellCheck={false}
              value={server}
              readOnly={busy}
              aria-invalid={serverError ? true : undefined}
              aria-describedby={ids.serverNote}
              onChange={(e) => {
                setServer(e.target.value);
                setServerError(null);
                if (checkErrors.current.server) clearErrors();
              }}
              onBlur={() => {
                const target = normalizeServerAddress(server);
                if (!target) return;
                setConfirmedServer(target);
                void previewSiteTheme(target);
              }}
            />
            {serverError ? (
              <p id={ids.serverNote} className="field-error" role="alert">
                {serverError}
              </p>
            ) : (
              <p id={ids.serverNote} className="field-hint">
                {translate('auth.login.serverHint')}
                {trimTrailingSlashes(server.trim()) !== defaultServer && (
                  <>
                    {' '}
                    <button
                      type="button"
                      className="link-button"
                      onClick={() => setServer(defaultServer)}
                    >
                      {translate('auth.login.resetServer')}
                    </button>
                  </>
                )}
              </p>
            )}
          </div>
        </details>
      </form>
    </AccountPage>
  );
}
