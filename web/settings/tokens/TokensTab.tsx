// The user's personal access tokens: list, create (secret shown once), revoke,
// and how to use them.
import { useCallback, useEffect, useState } from 'react';
import { KeyRound, Trash2 } from 'lucide-react';
import {
  errorMessage,
  listTokens,
  revokeToken,
  tokenScopes,
  type AccessToken,
} from '../../core/api';
import { ConfirmDialog } from '../../core/frame/ConfirmDialog';
import { showToast } from '../../core/frame/toasts';
import { formatRelativeTime, formatTimestamp, translate } from '../../i18n/core';
import { ListErrorBox } from '../pieces/ListErrorBox';
import { SectionHead } from '../pieces/SectionHead';
import { SettingsSkeleton } from '../pieces/SettingsSkeleton';
import { useRevokeConfirm } from '../pieces/useRevokeConfirm';
import { CreateTokenDialog } from './CreateTokenDialog';
import { ScopeChips } from './ScopeChips';
import { TokenGuide } from './TokenGuide';
import { loadSecretDialog } from './TokenSecretHost';
import './tokens.css';
import '../../i18n/catalogue/later/settings-tokens';

// Fetched with the tab, so the secret shows at once after creation.
void loadSecretDialog();

const TITLE_ID = 'settings-tokens-title';

type ListState =
  | { state: 'loading' }
  | { state: 'failed'; error: string }
  | { state: 'ready'; tokens: AccessToken[] };

export default function TokensTab() {
  const [list, setList] = useState<ListState>({ state: 'loading' });
  const [creating, setCreating] = useState(false);

  const load = useCallback(() => {
    let alive = true;
    setList({ state: 'loading' });
    listTokens()
      .then((tokens) => alive && setList({ state: 'ready', tokens }))
      .catch((error) => alive && setList({ state: 'failed', error: errorMessage(error) }));
    return () => {
      alive = false;
    };
  }, []);
  useEffect(load, [load]);

  const revoke = useRevokeConfirm(
    async (token: AccessToken) => {
      await revokeToken(token.id);
      setList((l) =>
        l.state === 'ready' ? { ...l, tokens: l.tokens.filter((t) => t.id !== token.id) } : l,
      );
      showToast({ text: translate('settings.tokens.revoked', { name: token.name }) });
    },
    (error) => translate('settings.tokens.revokeFailed', { error }),
  );

  const newButton = (
    <button type="button" className="button button-primary" onClick={() => setCreating(true)}>
      {translate('settings.tokens.new')}
    </button>
  );

  return (
    <section className="settings-tab" aria-labelledby={TITLE_ID}>
      <SectionHead
        id={TITLE_ID}
        title={translate('settings.tokens.title')}
        description={translate('settings.tokens.desc')}
        actions={newButton}
      />
      {list.state === 'loading' && <SettingsSkeleton />}
      {list.state === 'failed' && (
        <ListErrorBox
          title={translate('settings.tokens.loadFailed')}
          error={list.error}
          onRetry={load}
        />
      )}
      {list.state === 'ready' && list.tokens.length === 0 && (
        <div className="token-empty">
          <p className="token-empty__title">{translate('settings.tokens.emptyTitle')}</p>
          <p className="token-empty__desc">{translate('settings.tokens.emptyDesc')}</p>
          {newButton}
        </div>
      )}
      {list.state === 'ready' && list.tokens.length > 0 && (
        <ul className="token-list">
          {list.tokens.map((token) => (
            <li key={token.id} className="token-row">
              <KeyRound className="token-row__icon" size={18} aria-hidden="true" />
              <div className="token-row__text">
                <span className="token-row__name">{token.name}</span>
                <span className="token-row__meta">
                  <ScopeChips scopes={tokenScopes(token)} />
                  <span title={formatTimestamp(token.created_at)}>
                    {translate('settings.tokens.createdAt', {
                      time: formatRelativeTime(token.created_at),
                    })}
                  </span>
                  <span>
                    {token.last_used_at
                      ? translate('settings.tokens.lastUsed', {
                          time: formatRelativeTime(token.last_used_at),
                        })
                      : translate('settings.tokens.neverUsed')}
                  </span>
                </span>
              </div>
              <button
                type="button"
                className="button button-small"
                aria-label={translate('settings.tokens.revokeLabel', { name: token.name })}
                onClick={() => revoke.ask(token)}
              >
                <Trash2 size={14} aria-hidden="true" />
                <span className="token-row__revoke">{translate('settings.tokens.revoke')}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
      <TokenGuide />
      <CreateTokenDialog
        open={creating}
        onClose={() => setCreating(false)}
        onCreated={(record) =>
          setList((l) => (l.state === 'ready' ? { ...l, tokens: [record, ...l.tokens] } : l))
        }
      />
      <ConfirmDialog
        {...revoke.dialog}
        danger
        title={translate('settings.tokens.revokeTitle')}
        message={translate('settings.tokens.revokeMessage', { name: revoke.target?.name ?? '' })}
        confirmLabel={translate('settings.tokens.revoke')}
      />
    </section>
  );
}
