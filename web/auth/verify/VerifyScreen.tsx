// Landing page of the verification link (#/verify?token=…).
import type { AccountScreenProps } from '../../core/router';
import { routeHref } from '../../core/router';
import { token as sessionToken } from '../../core/session';
import { translate } from '../../i18n/core';
import { AccountPage } from '../AccountPage';
import { BackToLoginLink } from '../common/BackToLoginLink';
import { StatusBox } from '../StatusBox';
import { ResendBox } from './ResendBox';
import { useVerification } from './useVerification';
import '../common/account-screens.css';
import '../../i18n/catalogue/later/auth-accounts';

export default function VerifyScreen({ route }: AccountScreenProps) {
  const token = route.query.get('token')?.trim() ?? '';
  const { state, retry } = useVerification(token);

  return (
    <AccountPage title={translate('auth.verify.title')}>
      {state === 'working' ? (
        <StatusBox tone="busy" title={translate('auth.verify.working')} />
      ) : state === 'ok' ? (
        <StatusBox
          tone="ok"
          title={translate('auth.verify.ok')}
          text={<p>{translate('auth.verify.okDesc')}</p>}
          actions={
            sessionToken() ? (
              <a className="button button-primary" href={routeHref('/inbox')}>
                {translate('auth.verify.open')}
              </a>
            ) : (
              <BackToLoginLink primary label="auth.goLogin" />
            )
          }
        />
      ) : state === 'expired' ? (
        <>
          <StatusBox
            tone="warn"
            title={translate('auth.verify.expired')}
            text={<p>{translate('auth.verify.expiredDesc')}</p>}
          />
          <ResendBox />
        </>
      ) : state === 'invalid' ? (
        <>
          <StatusBox
            tone="error"
            title={translate('auth.verify.invalid')}
            text={<p>{translate(token ? 'auth.verify.usedDesc' : 'auth.verify.missingDesc')}</p>}
            actions={<BackToLoginLink />}
          />
          {/* Outside the alert, so the alert reads out only what went wrong. */}
          <ResendBox />
        </>
      ) : (
        <StatusBox
          tone="error"
          title={translate('auth.verify.network')}
          text={<p>{translate('auth.verify.networkDesc')}</p>}
          actions={
            <button type="button" className="button button-primary" onClick={retry}>
              {translate('common.retry')}
            </button>
          }
        />
      )}
    </AccountPage>
  );
}
