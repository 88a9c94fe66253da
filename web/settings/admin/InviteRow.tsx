// One invite: code, state, note, uses and dates; link copy and revoke while active.
import { Trash2 } from 'lucide-react';
import { inviteStatus, type Invite, type InviteStatus } from '../../core/api';
import {
  formatDate,
  formatRelativeTime,
  formatTimestamp,
  translate,
  type CatalogueKey,
} from '../../i18n/core';
import { CopyButton } from '../pieces/CopyButton';
import '../../i18n/catalogue/later/settings-admin';

export const STATE_LABELS: Record<InviteStatus, CatalogueKey> = {
  active: 'settings.invites.state.active',
  used_up: 'settings.invites.state.usedUp',
  expired: 'settings.invites.state.expired',
  revoked: 'settings.invites.state.revoked',
};

interface InviteRowProps {
  invite: Invite;
  link: string | null;
  onRevoke: (invite: Invite) => void;
}

export function InviteRow({ invite, link, onRevoke }: InviteRowProps) {
  const status = inviteStatus(invite);
  const active = status === 'active';
  const usedBy = invite.used_by ?? [];
  const existing = invite.used_count - usedBy.length;
  return (
    <li className={active ? 'admin-row' : 'admin-row is-dimmed'}>
      <div className="admin-row__text">
        <span className="admin-row__title">
          <code className="admin-invite__code">{invite.code}</code>
          <span className={active ? 'admin-chip admin-chip--accent' : 'admin-chip'}>
            {translate(STATE_LABELS[status])}
          </span>
          {invite.note && <span className="admin-invite__note">{invite.note}</span>}
        </span>
        <span className="admin-row__meta">
          <span>
            {translate('settings.invites.usedCount', {
              used: invite.used_count,
              max: invite.max_uses,
            })}
          </span>
          <span title={formatTimestamp(invite.expires_at)}>
            {status === 'expired'
              ? translate('settings.invites.expiredAt', {
                  time: formatRelativeTime(invite.expires_at),
                })
              : translate('settings.invites.validUntil', { date: formatDate(invite.expires_at) })}
          </span>
          <span title={formatTimestamp(invite.created_at)}>
            {translate('settings.createdAt', { time: formatRelativeTime(invite.created_at) })}
          </span>
        </span>
        {usedBy.length > 0 && (
          <details className="admin-invite__used">
            <summary>{translate('settings.invites.usedBy', { count: usedBy.length })}</summary>
            <ul>
              {usedBy.map((use) => (
                <li key={`${use.email}-${use.at}`}>
                  {use.email}{' '}
                  <span className="admin-row__meta" title={formatTimestamp(use.at)}>
                    {translate('settings.invites.signedUpAt', {
                      time: formatRelativeTime(use.at),
                    })}
                  </span>
                </li>
              ))}
            </ul>
            {existing > 0 && (
              <p className="admin-row__meta">
                {translate('settings.invites.usedByExisting', { count: existing })}
              </p>
            )}
          </details>
        )}
      </div>
      {active && (
        <div className="admin-row__actions">
          {link ? (
            <CopyButton
              text={link}
              label={translate('settings.invites.copyLink')}
              copiedLabel={translate('settings.invites.linkCopied')}
              className="button-small"
            />
          ) : (
            <CopyButton
              text={invite.code}
              label={translate('settings.invites.copyCode')}
              className="button-small"
            />
          )}
          <button
            type="button"
            className="button button-small"
            title={translate('settings.invites.revoke')}
            aria-label={translate('settings.invites.revokeLabel', { code: invite.code })}
            onClick={() => onRevoke(invite)}
          >
            <Trash2 size={14} aria-hidden="true" />
          </button>
        </div>
      )}
    </li>
  );
}
