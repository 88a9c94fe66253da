// Registration (#/register, optionally ?invite=CODE from an invite link).
import { useEffect, useRef, useState, type FormEvent } from 'react';
import { register } from '../../core/api';
import type { AccountScreenProps } from '../../core/router';
import { routeHref } from '../../core/router';
import { translate, translateRich, type CatalogueKey } from '../../i18n/core';
import { AccountPage } from '../AccountPage';
import { BackToLoginLink } from '../common/BackToLoginLink';
import { FormBanner } from '../common/FormBanner';
import { describedBy, FormField } from '../common/FormField';
import { NewPasswordField } from '../common/NewPasswordField';
import { StatusBox } from '../StatusBox';
import { useAuthConfig } from '../useAuthConfig';
import { MailSentBox } from './MailSentBox';
import { normalizeInvite, registerCheck, type RegisterInputField } from './registerCheck';
import { registerFailure } from './registerFailure';
import { SubmitButton } from '../common/SubmitButton';
import { recordFailure, reviveFailure, type FailureRecord } from '../common/failureRecord';
import { keepOutcome, useKeptOutcome } from '../common/keptOutcome';
import { useLanguageCarry, type Carried } from '../common/languageCarry';
import '../common/account-screens.css';
import '../../i18n/catalogue/later/auth-accounts';
import '../../i18n/catalogue/later/auth-signin';

const DEFAULT_APP_NAME = 'Pennory';
const INVITE_MAX = 32;

type Errors = Partial<Record<RegisterInputField | 'general', string>>;
type RegisterFields = { code: string; email: string; name: string };

// Retry after a failed config load starts the screen afresh, so the loading
// state shows again while the new request runs (nothing typed is lost: the
// form only appears once the config is known).
export default function RegisterScreen({ route }: AccountScreenProps) {
  const [attempt, setAttempt] = useState(0);
  return <Registration key={attempt} route={route} retry={() => setAttempt((n) => n + 1)} />;
}

function Registration({ route, retry }: { route: AccountScreenProps['route']; retry: () => void }) {
  const { config, loaded, failed } = useAuthConfig();
  const routeInvite = normalizeInvite(route.query.get('invite'));
  const kept = useKeptOutcome('register');
  // What was typed and refused before a language change reloaded the page.
  const checkKeys = useRef<Partial<Record<RegisterInputField, CatalogueKey>>>({});
  const failure = useRef<FailureRecord | null>(null);
  const carried: Carried<RegisterFields> | null = useLanguageCarry<RegisterFields>(
    'register',
    { code: routeInvite, email: '', name: '' },
    (): Carried<RegisterFields> => ({
      fields: { code, email, name },
      errors: checkKeys.current,
      failure: failure.current,
    }),
  );
  const [code, setCode] = useState<string>(() => carried?.fields.code ?? routeInvite);
  const [email, setEmail] = useState<string>(() => carried?.fields.email ?? '');
  const [password, setPassword] = useState('');
  const [name, setName] = useState<string>(() => carried?.fields.name ?? '');
  const [errors, setErrors] = useState<Errors>(() => {
    if (!carried) return {};
    if (carried.failure) {
      const shown = registerFailure(reviveFailure(carried.failure));
      failure.current = carried.failure;
      return { [shown.field]: shown.text };
    }
    checkKeys.current = carried.errors as Partial<Record<RegisterInputField, CatalogueKey>>;
    return Object.fromEntries(
      Object.entries(carried.errors).map(([field, key]) => [field, key ? translate(key) : '']),
    );
  });
  const [busy, setBusy] = useState(false);
  const [registered, setRegistered] = useState<string | null>(kept?.email ?? null);
  const refs = {
    invite: useRef<HTMLInputElement>(null),
    email: useRef<HTMLInputElement>(null),
    password: useRef<HTMLInputElement>(null),
    name: useRef<HTMLInputElement>(null),
  };

  // A new invite link replaces the code, and with it the old code's error.
  const shownInvite = useRef(routeInvite);
  useEffect(() => {
    if (shownInvite.current === routeInvite) return;
    shownInvite.current = routeInvite;
    setCode(routeInvite);
    setErrors((e) => (e.invite ? { ...e, invite: undefined } : e));
  }, [routeInvite]);

  const inviteMode = config?.registration === 'invite';
  const showInvite = inviteMode || routeInvite !== '';

  const edit = (field: RegisterInputField, value: string) => {
    if (field === 'invite') setCode(value.toUpperCase());
    if (field === 'email') setEmail(value);
    if (field === 'password') setPassword(value);
    if (field === 'name') setName(value);
    setErrors((e) => ({ ...e, [field]: undefined }));
    delete checkKeys.current[field];
  };

  async function submit(event: FormEvent) {
    event.preventDefault();
    if (busy || !loaded) return;
    const check = registerCheck({ inviteRequired: inviteMode, code, email, password, name });
    checkKeys.current = {};
    failure.current = null;
    if (check.first) {
      checkKeys.current = check.errors;
      setErrors(
        Object.fromEntries(Object.entries(check.errors).map(([f, key]) => [f, translate(key)])),
      );
      refs[check.first].current?.focus();
      return;
    }
    setErrors({});
    setBusy(true);
    try {
      await register({
        email: email.trim(),
        password,
        invite_code: code.trim() || undefined,
        display_name: name.trim() || undefined,
      });
      setPassword('');
      keepOutcome({
        screen: 'register',
        email: email.trim(),
        mailEnabled: config?.mail_enabled !== false,
      });
      setRegistered(email.trim());
    } catch (error) {
      failure.current = recordFailure(error);
      const shown = registerFailure(error);
      setErrors({ [shown.field]: shown.text });
      if (shown.field !== 'general') refs[shown.field].current?.focus();
    } finally {
      setBusy(false);
    }
  }

  if (registered !== null) {
    return (
      <AccountPage title={translate('auth.reg.doneTitle')} tagline={translate('auth.reg.doneSub')}>
        {/* Only an explicit "false" means the server cannot mail. */}
        <MailSentBox
          email={registered}
          mailEnabled={config ? config.mail_enabled !== false : (kept?.mailEnabled ?? true)}
        />
      </AccountPage>
    );
  }

  if (!loaded && !failed) {
    return (
      <AccountPage title={translate('auth.signUp')}>
        <StatusBox tone="busy" title={translate('auth.reg.loading')} />
      </AccountPage>
    );
  }

  if (failed || !config) {
    return (
      <AccountPage title={translate('auth.signUp')}>
        <StatusBox
          tone="error"
          title={translate('auth.unreachable')}
          text={<p>{translate('auth.reg.loadFailed')}</p>}
          actions={
            <>
              <button type="button" className="button button-primary" onClick={retry}>
                {translate('common.retry')}
              </button>
              <BackToLoginLink />
            </>
          }
        />
      </AccountPage>
    );
  }

  if (config.registration === 'closed') {
    return (
      <AccountPage title={translate('auth.signUp')}>
        <StatusBox
          tone="info"
          title={translate('auth.reg.closed')}
          text={<p>{translate('auth.reg.closedDesc')}</p>}
          actions={<BackToLoginLink primary />}
        />
      </AccountPage>
    );
  }

  const site = config.site_name?.trim();
  const title =
    site && site !== DEFAULT_APP_NAME
      ? translate('auth.reg.titleSite', { name: site })
      : translate('auth.reg.titleDefault');

  return (
    <AccountPage
      title={title}
      tagline={translate(inviteMode ? 'auth.reg.subInvite' : 'auth.reg.subOpen')}
      switchLine={translateRich('auth.reg.haveAccount', {
        link: <a href={routeHref('/login')}>{translate('auth.signIn')}</a>,
      })}
    >
      <form className="account-form" onSubmit={(e) => void submit(e)} noValidate>
        <FormBanner message={errors.general} />
        {showInvite ? (
          <FormField
            id="reg-invite"
            label={translate('auth.reg.invite')}
            hint={translate(routeInvite ? 'auth.reg.inviteFromLink' : 'auth.reg.inviteHint')}
            error={errors.invite}
          >
            <input
              ref={refs.invite}
              id="reg-invite"
              className="text-field text-field-mono"
              type="text"
              value={code}
              maxLength={INVITE_MAX}
              autoComplete="off"
              autoCapitalize="characters"
              spellCheck={false}
              readOnly={busy}
              aria-invalid={errors.invite ? true : undefined}
              aria-describedby={describedBy('reg-invite', { hint: true, error: errors.invite })}
              onChange={(e) => edit('invite', e.target.value)}
            />
          </FormField>
        ) : null}
        <FormField
          id="reg-email"
          label={translate('auth.email')}
          hint={translate('auth.reg.emailHint')}
          error={errors.email}
        >
          <input
            ref={refs.email}
            id="reg-email"
            className="text-field"
            type="email"
            inputMode="email"
            value={email}
            autoComplete="email"
            autoCapitalize="off"
            spellCheck={false}
            autoFocus={routeInvite !== ''}
            readOnly={busy}
            aria-invalid={errors.email ? true : undefined}
            aria-describedby={describedBy('reg-email', { hint: true, error: errors.email })}
            onChange={(e) => edit('email', e.target.value)}
          />
        </FormField>
        <NewPasswordField
          id="reg-password"
          label={translate('auth.password')}
          error={errors.password}
          inputRef={refs.password}
          value={password}
          readOnly={busy}
          onChange={(value) => edit('password', value)}
        />
        <FormField
          id="reg-name"
          label={
            <>
              {translate('auth.reg.name')}{' '}
              <span className="field-optional">{translate('auth.reg.optional')}</span>
            </>
          }
          hint={translate('auth.reg.nameHint')}
          error={errors.name}
        >
          <input
            ref={refs.name}
            id="reg-name"
            className="text-field"
            type="text"
            value={name}
            autoComplete="nickname"
            readOnly={busy}
            aria-invalid={errors.name ? true : undefined}
            aria-describedby={describedBy('reg-name', { hint: true, error: errors.name })}
            onChange={(e) => edit('name', e.target.value)}
          />
        </FormField>
        <SubmitButton busy={busy} busyLabel={translate('auth.reg.submitting')}>
          {translate('auth.signUp')}
        </SubmitButton>
      </form>
    </AccountPage>
  );
}
