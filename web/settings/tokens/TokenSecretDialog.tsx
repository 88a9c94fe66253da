// The second view of token creation: the secret, once. It cannot be closed
// until the user ticks that they copied it.
import { useId, useState } from 'react';
import { tokenScopes } from '../../core/api';
import { Dialog } from '../../core/frame/Dialog';
import { useStore } from '../../core/store';
import { translate, translateRich } from '../../i18n/core';
import { CopyButton } from '../pieces/CopyButton';
import { ScopeChips } from './ScopeChips';
import { TokenGuide } from './TokenGuide';
import { forgetSecret, shownSecret } from './tokenSecret';
import '../../i18n/catalogue/later/settings-tokens';

/** Shown by `TokenSecretHost`, which the frame mounts. */
export default function TokenSecretDialog() {
  const created = useStore(shownSecret);
  const [acknowledged, setAcknowledged] = useState(false);
  const ackId = useId();
  if (!created) return null;
  const close = () => {
    if (acknowledged) forgetSecret();
  };
  return (
    <Dialog
      open
      wide
      required={!acknowledged}
      title={translate('settings.tokens.createdTitle')}
      onClose={close}
      footer={
        <>
          <label className="token-ack" htmlFor={ackId}>
            <input
              id={ackId}
              type="checkbox"
              checked={acknowledged}
              onChange={(e) => setAcknowledged(e.target.checked)}
            />
            {translate('settings.tokens.ack')}
          </label>
          <button
            type="button"
            className="button button-primary"
            disabled={!acknowledged}
            onClick={close}
          >
            {translate('settings.done')}
          </button>
        </>
      }
    >
      <p className="settings-note settings-note--warn" role="note">
        {translateRich('settings.tokens.onceBody', {
          title: <strong>{translate('settings.tokens.onceTitle')}</strong>,
        })}
      </p>
      <div className="token-secret">
        <code
          className="token-secret__value"
          tabIndex={0}
          aria-label={translate('settings.tokens.valueLabel', { name: created.name })}
        >
          {created.token}
        </code>
        <CopyButton
          text={created.token}
          label={translate('settings.tokens.copyToken')}
          className="button button-primary"
        />
      </div>
      <p className="token-secret__scopes">
        {translate('settings.tokens.scopesLabel')} <ScopeChips scopes={tokenScopes(created)} />
      </p>
      <TokenGuide afterCreate />
    </Dialog>
  );
}
