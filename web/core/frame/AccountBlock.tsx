import { useSyncExternalStore } from 'react';
import { Settings } from 'lucide-react';
import { translate } from '../../i18n/core';
import { routeHref } from '../router';
import { cachedUser, subscribeUser } from '../session';
import { avatarInitial, displayName } from '../userDisplay';

export function AccountBlock({ current }: { current: boolean }) {
  const user = useSyncExternalStore(subscribeUser, cachedUser, cachedUser);
  const name = displayName(user);
  const label = user ? translate('nav.accountOf', { name }) : translate('nav.account');
  const title = user
    ? translate('nav.userTitle', { name, email: user.email })
    : translate('nav.account');
  return (
    <div className="account-block">
      <a
        className="account-link"
        href={routeHref('/settings/account')}
        title={title}
        aria-label={label}
        aria-current={current ? 'page' : undefined}
      >
        <span className="avatar" aria-hidden="true" data-glyph={avatarInitial(user)} />
        <span className="account-text nav-label">
          <span className="account-name">{name || translate('common.loading')}</span>
          {user && <span className="account-email" aria-hidden="true" data-glyph={user.email} />}
        </span>
      </a>
      <a
        className="icon-button account-gear"
        href={routeHref('/settings')}
        aria-label={translate('nav.settings')}
        title={translate('nav.settings')}
        aria-current={current ? 'page' : undefined}
      >
        <Settings size={18} aria-hidden="true" />
      </a>
    </div>
  );
}
