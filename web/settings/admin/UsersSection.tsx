// User accounts: role, state, e-mail verification and storage limits.
import { useCallback, useEffect, useState } from 'react';
import {
  errorMessage,
  isEmailVerified,
  listUsers,
  patchUser,
  type StorageUsage,
  type User,
  type UserPatch,
} from '../../core/api';
import { ConfirmDialog } from '../../core/frame/ConfirmDialog';
import { Menu } from '../../core/frame/Menu';
import { showToast } from '../../core/frame/toasts';
import { avatarInitial, displayName } from '../../core/userDisplay';
import {
  formatBytes,
  formatDate,
  formatRelativeTime,
  translate,
  type CatalogueKey,
} from '../../i18n/core';
import { ListErrorBox } from '../pieces/ListErrorBox';
import { SectionHead } from '../pieces/SectionHead';
import { SettingsSkeleton } from '../pieces/SettingsSkeleton';
import { useCurrentUser } from '../account/useCurrentUser';
import { nearlyFull, userActions, type QuotaKind, type UserAction } from './adminRules';
import { QuotaDialog } from './QuotaDialog';
import '../../i18n/catalogue/later/settings-admin';

const TITLE_ID = 'settings-users-title';

type ChangeAction = Exclude<UserAction, 'imageQuota' | 'fileQuota'>;

const CHANGES: Record<
  ChangeAction,
  {
    patch: UserPatch;
    title: CatalogueKey;
    message: CatalogueKey;
    done: CatalogueKey;
    danger?: true;
  }
> = {
  demote: {
    patch: { role: 'member' },
    title: 'settings.users.demoteTitle',
    message: 'settings.users.demoteMessage',
    done: 'settings.users.demoteDone',
  },
  promote: {
    patch: { role: 'admin' },
    title: 'settings.users.promoteTitle',
    message: 'settings.users.promoteMessage',
    done: 'settings.users.promoteDone',
  },
  verify: {
    patch: { email_verified: true },
    title: 'settings.users.verifyTitle',
    message: 'settings.users.verifyMessage',
    done: 'settings.users.verifyDone',
  },
  disable: {
    patch: { status: 'disabled' },
    title: 'settings.users.disableTitle',
    message: 'settings.users.disableMessage',
    done: 'settings.users.disableDone',
    danger: true,
  },
  enable: {
    patch: { status: 'active' },
    title: 'settings.users.enableTitle',
    message: 'settings.users.enableMessage',
    done: 'settings.users.enableDone',
  },
};

const ACTION_LABELS: Record<UserAction, CatalogueKey> = {
  demote: 'settings.users.demote',
  promote: 'settings.users.promote',
  verify: 'settings.users.verify',
  imageQuota: 'settings.users.imageQuota',
  fileQuota: 'settings.users.fileQuota',
  disable: 'settings.users.disable',
  enable: 'settings.users.enable',
};

type State =
  { state: 'loading' } | { state: 'failed'; error: string } | { state: 'ready'; users: User[] };

function usageText(usage: StorageUsage, kind: QuotaKind) {
  const key: CatalogueKey =
    kind === 'images'
      ? usage.custom
        ? 'settings.users.imagesUsageCustom'
        : 'settings.users.imagesUsage'
      : usage.custom
        ? 'settings.users.filesUsageCustom'
        : 'settings.users.filesUsage';
  return (
    <span className={nearlyFull(usage) ? 'admin-usage is-full' : 'admin-usage'}>
      {translate(key, {
        used: formatBytes(usage.used_bytes),
        total: formatBytes(usage.quota_bytes),
      })}
    </span>
  );
}

export function UsersSection() {
  const me = useCurrentUser();
  const [data, setData] = useState<State>({ state: 'loading' });
  const [confirm, setConfirm] = useState<{ user: User; action: ChangeAction } | null>(null);
  const [busy, setBusy] = useState(false);
  const [confirmError, setConfirmError] = useState<string | null>(null);
  const [quota, setQuota] = useState<{ user: User; kind: QuotaKind } | null>(null);

  const load = useCallback(() => {
    let alive = true;
    setData({ state: 'loading' });
    listUsers()
      .then((users) => alive && setData({ state: 'ready', users }))
      .catch((error) => alive && setData({ state: 'failed', error: errorMessage(error) }));
    return () => {
      alive = false;
    };
  }, []);
  useEffect(load, [load]);

  const merge = (changed: User) =>
    setData((d) =>
      d.state === 'ready'
        ? { ...d, users: d.users.map((u) => (u.id === changed.id ? { ...u, ...changed } : u)) }
        : d,
    );

  const runChange = async () => {
    if (!confirm || busy) return;
    const change = CHANGES[confirm.action];
    setBusy(true);
    try {
      merge(await patchUser(confirm.user.id, change.patch));
      showToast({ text: translate(change.done, { email: confirm.user.email }) });
      setConfirm(null);
    } catch (error) {
      setConfirmError(errorMessage(error));
    } finally {
      setBusy(false);
    }
  };

  let body;
  if (data.state === 'loading') body = <SettingsSkeleton lines={2} />;
  else if (data.state === 'failed')
    body = (
      <ListErrorBox
        title={translate('settings.users.loadFailed')}
        error={data.error}
        onRetry={load}
      />
    );
  else if (data.users.length === 0)
    body = (
      <div className="admin-empty">
        <p className="admin-empty__title">{translate('settings.users.emptyTitle')}</p>
        <p className="admin-empty__desc">{translate('settings.users.emptyDesc')}</p>
      </div>
    );
  else
    body = (
      <ul className="admin-list">
        {data.users.map((user) => {
          const verified = isEmailVerified(user);
          const disabled = user.status === 'disabled';
          const items = userActions(user, data.users, me?.id, verified).map(
            ({ action, disabled: off }) => ({
              label: translate(ACTION_LABELS[action]),
              danger: action === 'disable',
              disabled: off,
              run: () => {
                if (action === 'imageQuota' || action === 'fileQuota')
                  setQuota({ user, kind: action === 'imageQuota' ? 'images' : 'files' });
                else {
                  setConfirmError(null);
                  setConfirm({ user, action });
                }
              },
            }),
          );
          return (
            <li key={user.id} className={disabled ? 'admin-row is-dimmed' : 'admin-row'}>
              <span className="admin-user__avatar" aria-hidden="true">
                {avatarInitial(user)}
              </span>
              <div className="admin-row__text">
                <span className="admin-row__title">
                  <span className="admin-user__name">{displayName(user)}</span>
                  {user.id === me?.id && (
                    <span className="admin-chip admin-chip--accent">
                      {translate('settings.users.me')}
                    </span>
                  )}
                  {user.role === 'admin' && (
                    <span className="admin-chip">{translate('settings.role.admin')}</span>
                  )}
                  {disabled && (
                    <span className="admin-chip admin-chip--danger">
                      {translate('settings.users.disabled')}
                    </span>
                  )}
                  {!verified && (
                    <span className="admin-chip admin-chip--warn">
                      {translate('settings.users.unverified')}
                    </span>
                  )}
                </span>
                <span className="admin-row__meta">
                  <span className="admin-user__email">{user.email}</span>
                  <span>
                    {user.last_login_at
                      ? translate('settings.users.lastLogin', {
                          time: formatRelativeTime(user.last_login_at),
                        })
                      : translate('settings.users.neverLoggedIn')}
                  </span>
                  <span className="admin-user__joined">
                    {translate('settings.users.joined', { date: formatDate(user.created_at) })}
                  </span>
                  {user.storage && usageText(user.storage, 'images')}
                  {user.files_storage && usageText(user.files_storage, 'files')}
                </span>
              </div>
              <Menu
                small
                label={translate('settings.users.actionsLabel', { email: user.email })}
                items={items}
              />
            </li>
          );
        })}
      </ul>
    );

  const change = confirm ? CHANGES[confirm.action] : null;
  return (
    <section className="admin-section" aria-labelledby={TITLE_ID}>
      <SectionHead
        id={TITLE_ID}
        title={translate('settings.users.title')}
        description={translate('settings.users.desc')}
      />
      {body}
      <ConfirmDialog
        open={confirm !== null}
        danger={change?.danger}
        title={change ? translate(change.title) : ''}
        message={change ? translate(change.message, { email: confirm?.user.email ?? '' }) : ''}
        confirmLabel={confirm ? translate(ACTION_LABELS[confirm.action]) : ''}
        busy={busy}
        error={confirmError}
        onConfirm={() => void runChange()}
        onClose={() => {
          setConfirm(null);
          setConfirmError(null);
        }}
      />
      <QuotaDialog target={quota} onClose={() => setQuota(null)} onSaved={merge} />
    </section>
  );
}
