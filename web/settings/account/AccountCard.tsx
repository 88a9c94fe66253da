import type { User } from '../../core/api';
import { avatarInitial, displayName } from '../../core/userDisplay';
import { translate } from '../../i18n/core';

export function AccountCard({ user }: { user: User | null }) {
  const name = displayName(user);
  return (
    <div className="settings-account-card">
      <span className="settings-account-card__avatar" aria-hidden="true">
        {avatarInitial(user)}
      </span>
      <div className="settings-account-card__who">
        <p className="settings-account-card__name">{name || '—'}</p>
        <p className="settings-account-card__email">
          {user ? user.email : translate('settings.account.loadingUser')}
        </p>
      </div>
      {user ? (
        <span className={user.role === 'admin' ? 'role-chip role-chip--admin' : 'role-chip'}>
          {translate(user.role === 'admin' ? 'settings.role.admin' : 'settings.role.member')}
        </span>
      ) : null}
    </div>
  );
}
