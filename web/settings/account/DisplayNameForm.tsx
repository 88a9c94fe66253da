import { LoaderCircle } from 'lucide-react';
import { useEffect, useState, type FormEvent } from 'react';
import { errorMessage, patchMe, type User } from '../../core/api';
import { showToast } from '../../core/frame/toasts';
import { setUser } from '../../core/session';
import { translate } from '../../i18n/core';
import { SettingsRow } from '../pieces/SettingsRow';
import { nameChanged, namePlaceholder, nameTooLong } from './displayNameRules';

export function DisplayNameForm({ user }: { user: User | null }) {
  const current = user?.display_name ?? '';
  const [text, setText] = useState(current);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  // A new record (this save, or the frame's fresh `me`) resets the field.
  useEffect(() => setText(current), [current]);

  async function save(event: FormEvent) {
    event.preventDefault();
    if (saving || !nameChanged(text, current)) return;
    if (nameTooLong(text)) {
      setError(translate('settings.account.nameTooLong'));
      return;
    }
    setSaving(true);
    try {
      const updated = await patchMe(text.trim());
      setUser(updated);
      setError(null);
      showToast({ text: translate('settings.account.nameSaved') });
    } catch (failure) {
      setError(translate('settings.saveFailed', { error: errorMessage(failure) }));
    } finally {
      setSaving(false);
    }
  }

  return (
    <SettingsRow
      label={translate('settings.account.name')}
      hint={translate('settings.account.nameHint')}
      controlId="settings-display-name"
    >
      <form className="inline-form" onSubmit={(e) => void save(e)} noValidate>
        <div className="inline-form__line">
          <input
            id="settings-display-name"
            className="text-field"
            type="text"
            autoComplete="nickname"
            placeholder={namePlaceholder(user?.email)}
            value={text}
            aria-invalid={error ? true : undefined}
            aria-describedby={error ? 'settings-display-name-error' : 'settings-display-name-hint'}
            onChange={(e) => {
              setText(e.target.value);
              setError(null);
            }}
          />
          <button
            type="submit"
            className="button button-primary"
            disabled={saving || !nameChanged(text, current)}
          >
            {saving ? <LoaderCircle size={16} className="spin" aria-hidden="true" /> : null}
            {translate('common.save')}
          </button>
        </div>
        {error ? (
          <p className="field-error" role="alert" id="settings-display-name-error">
            {error}
          </p>
        ) : null}
      </form>
    </SettingsRow>
  );
}
