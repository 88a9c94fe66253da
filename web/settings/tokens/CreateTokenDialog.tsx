// The first view of token creation: a name and the scopes. On success the
// secret goes to the frame's secret dialog and the record (without it) to the list.
import { useId, useRef, useState, type FormEvent } from 'react';
import { LoaderCircle } from 'lucide-react';
import {
  createToken,
  errorMessage,
  type AccessToken,
  type CreatedToken,
  type TokenScope,
} from '../../core/api';
import { FormBanner } from '../../auth/common/FormBanner';
import { Dialog } from '../../core/frame/Dialog';
import { translate } from '../../i18n/core';
import { DEFAULT_SCOPES, orderedScopes, TOKEN_SCOPES } from './tokenScopes';
import { showSecret } from './tokenSecret';
import '../../i18n/catalogue/later/settings-tokens';

const NAME_MAX = 60;

export interface CreateTokenDialogProps {
  open: boolean;
  onClose: () => void;
  onCreated: (record: AccessToken) => void;
  /** For tests. */
  create?: (name: string, scopes: readonly TokenScope[]) => Promise<CreatedToken>;
}

export function CreateTokenDialog(props: CreateTokenDialogProps) {
  // Every opening starts afresh.
  return props.open ? <CreateTokenForm {...props} /> : null;
}

function CreateTokenForm({ onClose, onCreated, create = createToken }: CreateTokenDialogProps) {
  const [name, setName] = useState('');
  const [scopes, setScopes] = useState<ReadonlySet<TokenScope>>(new Set(DEFAULT_SCOPES));
  const [nameError, setNameError] = useState<string | null>(null);
  const [banner, setBanner] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const nameRef = useRef<HTMLInputElement>(null);
  const formId = useId();
  const nameId = useId();

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    const trimmed = name.trim();
    setNameError(null);
    setBanner(null);
    if (!trimmed) {
      setNameError(translate('settings.tokens.nameRequired'));
      nameRef.current?.focus();
      return;
    }
    const chosen = orderedScopes(scopes);
    if (chosen.length === 0) {
      setBanner(translate('settings.tokens.scopeRequired'));
      return;
    }
    setBusy(true);
    try {
      const created = await create(trimmed, chosen);
      const { token: _secret, ...record } = created;
      void _secret;
      onCreated(record);
      showSecret(created);
      onClose();
    } catch (error) {
      setBanner(translate('settings.tokens.createFailed', { error: errorMessage(error) }));
      setBusy(false);
    }
  };

  return (
    <Dialog
      open
      title={translate('settings.tokens.newTitle')}
      onClose={onClose}
      footer={
        <>
          <button type="button" className="button" onClick={onClose}>
            {translate('common.cancel')}
          </button>
          <button type="submit" form={formId} className="button button-primary" disabled={busy}>
            {busy && <LoaderCircle size={16} className="spin" aria-hidden="true" />}
            {translate(busy ? 'settings.tokens.creating' : 'settings.tokens.create')}
          </button>
        </>
      }
    >
      <form id={formId} className="dialog-form" onSubmit={(e) => void submit(e)} noValidate>
        <FormBanner message={banner} />
        <div className="field">
          <label className="field-label" htmlFor={nameId}>
            {translate('settings.tokens.name')}
          </label>
          <input
            ref={nameRef}
            id={nameId}
            className="text-field"
            type="text"
            value={name}
            maxLength={NAME_MAX}
            autoFocus
            autoComplete="off"
            placeholder={translate('settings.tokens.namePlaceholder')}
            aria-invalid={nameError ? true : undefined}
            aria-describedby={nameError ? `${nameId}-error` : undefined}
            onChange={(e) => {
              setName(e.target.value);
              setNameError(null);
            }}
          />
          {nameError && (
            <p id={`${nameId}-error`} className="field-error" role="alert">
              {nameError}
            </p>
          )}
        </div>
        <fieldset className="token-scope-group">
          <legend className="field-label">{translate('settings.tokens.scopes')}</legend>
          {TOKEN_SCOPES.map((scope) => (
            <label key={scope.value} className="token-scope">
              <input
                type="checkbox"
                checked={scopes.has(scope.value)}
                onChange={(e) => {
                  const next = new Set(scopes);
                  if (e.target.checked) next.add(scope.value);
                  else next.delete(scope.value);
                  setScopes(next);
                  setBanner(null);
                }}
              />
              <span className="token-scope__text">
                <span className={scope.value === 'write' ? 'chip chip--warn' : 'chip'}>
                  {translate(scope.label)}
                </span>{' '}
                <code>{scope.value}</code>
                <span className="token-scope__desc">{translate(scope.description)}</span>
              </span>
            </label>
          ))}
        </fieldset>
      </form>
    </Dialog>
  );
}
