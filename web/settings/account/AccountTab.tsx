// The account tab: who is signed in, the display name, e-mail, registration
// date, image storage, password change and sign-out.
import { useState } from 'react';
import { signOut } from '../../core/signOut';
import { isAdmin } from '../../core/session';
import { formatTimestamp, translate } from '../../i18n/core';
import { SectionHead } from '../pieces/SectionHead';
import { SettingsRow } from '../pieces/SettingsRow';
import { ImageStorageView } from '../storage/ImageStorageView';
import { AccountCard } from './AccountCard';
import { DisplayNameForm } from './DisplayNameForm';
import { PasswordDialog } from './PasswordDialog';
import { SignOutDialog } from './SignOutDialog';
import { useCurrentUser } from './useCurrentUser';

const TITLE_ID = 'settings-account-title';

export default function AccountTab() {
  const user = useCurrentUser();
  const [dialog, setDialog] = useState<'password' | 'signOut' | null>(null);
  const close = () => setDialog(null);

  return (
    <section className="settings-tab" aria-labelledby={TITLE_ID}>
      <SectionHead id={TITLE_ID} title={translate('settings.tab.account')} />
      <AccountCard user={user} />
      {user?.role === 'admin' && !isAdmin() ? (
        <p className="settings-note settings-note--warn" role="note">
          {translate('settings.account.staleAdmin')}
        </p>
      ) : null}
      <div className="settings-rows">
        <DisplayNameForm user={user} />
        <SettingsRow
          label={translate('settings.account.email')}
          hint={translate('settings.account.emailHint')}
        >
          <span className="settings-value">{user?.email || '—'}</span>
        </SettingsRow>
        {user ? (
          <SettingsRow label={translate('settings.account.createdAt')}>
            <span className="settings-value">{formatTimestamp(user.created_at)}</span>
          </SettingsRow>
        ) : null}
        <SettingsRow
          label={translate('settings.account.imageStorage')}
          hint={translate('settings.account.imageStorageHint')}
        >
          <ImageStorageView />
        </SettingsRow>
        <SettingsRow
          label={translate('settings.account.password')}
          hint={translate('settings.account.passwordHint')}
        >
          <button type="button" className="button" onClick={() => setDialog('password')}>
            {translate('settings.account.changePassword')}
          </button>
        </SettingsRow>
        <SettingsRow
          label={translate('settings.account.signOut')}
          hint={translate('settings.account.signOutHint')}
        >
          <button type="button" className="button" onClick={() => setDialog('signOut')}>
            {translate('settings.account.signOut')}
          </button>
        </SettingsRow>
      </div>
      <PasswordDialog open={dialog === 'password'} email={user?.email ?? ''} onClose={close} />
      <SignOutDialog
        open={dialog === 'signOut'}
        email={user?.email}
        onConfirm={signOut}
        onClose={close}
      />
    </section>
  );
}
