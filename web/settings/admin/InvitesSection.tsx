// Invite codes: list (active first, the rest behind a toggle), create, revoke.
import { useCallback, useEffect, useState } from 'react';
import { errorMessage, inviteStatus, listInvites, revokeInvite, type Invite } from '../../core/api';
import { ConfirmDialog } from '../../core/frame/ConfirmDialog';
import { showToast } from '../../core/frame/toasts';
import { isAppHost } from '../../core/platform';
import { translate } from '../../i18n/core';
import { ListErrorBox } from '../pieces/ListErrorBox';
import { SectionHead } from '../pieces/SectionHead';
import { SettingsSkeleton } from '../pieces/SettingsSkeleton';
import { useRevokeConfirm } from '../pieces/useRevokeConfirm';
import { CreateInviteDialog } from './CreateInviteDialog';
import { inviteLink } from './inviteLink';
import { InviteRow } from './InviteRow';
import '../../i18n/catalogue/later/settings-admin';

const TITLE_ID = 'settings-invites-title';

type State =
  { state: 'loading' } | { state: 'failed'; error: string } | { state: 'ready'; invites: Invite[] };

export function InvitesSection() {
  const [data, setData] = useState<State>({ state: 'loading' });
  const [creating, setCreating] = useState(false);
  const [showInactive, setShowInactive] = useState(false);
  const appHost = isAppHost();
  const linkFor = (invite: Invite) => inviteLink(invite, appHost);

  const load = useCallback(() => {
    let alive = true;
    setData({ state: 'loading' });
    listInvites()
      .then((invites) => alive && setData({ state: 'ready', invites }))
      .catch((error) => alive && setData({ state: 'failed', error: errorMessage(error) }));
    return () => {
      alive = false;
    };
  }, []);
  useEffect(load, [load]);

  const revoke = useRevokeConfirm(
    async (invite: Invite) => {
      await revokeInvite(invite.id);
      const at = new Date().toISOString();
      setData((d) =>
        d.state === 'ready'
          ? {
              ...d,
              invites: d.invites.map((i) =>
                i.id === invite.id ? { ...i, revoked_at: at, status: 'revoked' } : i,
              ),
            }
          : d,
      );
      showToast({ text: translate('settings.invites.revoked', { code: invite.code }) });
    },
    (error) => translate('settings.invites.revokeFailed', { error }),
  );

  const createButton = (
    <button type="button" className="button button-primary" onClick={() => setCreating(true)}>
      {translate('settings.invites.create')}
    </button>
  );

  let body;
  if (data.state === 'loading') body = <SettingsSkeleton lines={2} />;
  else if (data.state === 'failed')
    body = (
      <ListErrorBox
        title={translate('settings.invites.loadFailed')}
        error={data.error}
        onRetry={load}
      />
    );
  else if (data.invites.length === 0)
    body = (
      <div className="admin-empty">
        <p className="admin-empty__title">{translate('settings.invites.emptyTitle')}</p>
        <p className="admin-empty__desc">{translate('settings.invites.emptyDesc')}</p>
        {createButton}
      </div>
    );
  else {
    const active = data.invites.filter((i) => inviteStatus(i) === 'active');
    const inactive = data.invites.filter((i) => inviteStatus(i) !== 'active');
    const shown = showInactive ? [...active, ...inactive] : active;
    body = (
      <>
        {shown.length === 0 ? (
          <p className="admin-none">{translate('settings.invites.noneActive')}</p>
        ) : (
          <ul className="admin-list">
            {shown.map((invite) => (
              <InviteRow
                key={invite.id}
                invite={invite}
                link={linkFor(invite)}
                onRevoke={revoke.ask}
              />
            ))}
          </ul>
        )}
        {inactive.length > 0 && (
          <button
            type="button"
            className="button button-small admin-toggle"
            aria-expanded={showInactive}
            onClick={() => setShowInactive((s) => !s)}
          >
            {showInactive
              ? translate('settings.invites.showActive')
              : translate('settings.invites.showInactive', { count: inactive.length })}
          </button>
        )}
      </>
    );
  }

  return (
    <section className="admin-section" aria-labelledby={TITLE_ID}>
      <SectionHead
        id={TITLE_ID}
        title={translate('settings.invites.title')}
        description={translate('settings.invites.desc')}
        actions={createButton}
      />
      {body}
      <CreateInviteDialog
        open={creating}
        linkFor={linkFor}
        onClose={() => setCreating(false)}
        onCreated={(invite) =>
          setData((d) => (d.state === 'ready' ? { ...d, invites: [invite, ...d.invites] } : d))
        }
      />
      <ConfirmDialog
        {...revoke.dialog}
        danger
        title={translate('settings.invites.revokeTitle')}
        message={translate('settings.invites.revokeMessage', { code: revoke.target?.code ?? '' })}
        confirmLabel={translate('settings.invites.revoke')}
      />
    </section>
  );
}
