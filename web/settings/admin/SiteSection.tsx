// Sign-up mode and site name, loaded and failing on its own.
import { useCallback, useEffect, useId, useState, type FormEvent } from 'react';
import {
  errorMessage,
  putSiteSettings,
  siteSettings,
  type SiteSettings,
  type SiteSettingsPatch,
} from '../../core/api';
import type { Registration } from '../../core/api/auth';
import { showToast } from '../../core/frame/toasts';
import { translate, type CatalogueKey } from '../../i18n/core';
import { ListErrorBox } from '../pieces/ListErrorBox';
import { SectionHead } from '../pieces/SectionHead';
import { SettingsSkeleton } from '../pieces/SettingsSkeleton';
import { SegmentedControl } from '../pieces/SegmentedControl';
import { SettingsRow } from '../pieces/SettingsRow';
import '../../i18n/catalogue/later/settings-admin';

const TITLE_ID = 'settings-reg-title';
const SITE_NAME_MAX = 40;

const MODES: readonly {
  value: Registration;
  label: CatalogueKey;
  desc: CatalogueKey;
  done: CatalogueKey;
}[] = [
  {
    value: 'invite',
    label: 'settings.reg.invite',
    desc: 'settings.reg.inviteDesc',
    done: 'settings.reg.inviteDone',
  },
  {
    value: 'open',
    label: 'settings.reg.open',
    desc: 'settings.reg.openDesc',
    done: 'settings.reg.openDone',
  },
  {
    value: 'closed',
    label: 'settings.reg.closed',
    desc: 'settings.reg.closedDesc',
    done: 'settings.reg.closedDone',
  },
];

type State =
  | { state: 'loading' }
  | { state: 'failed'; error: string }
  | { state: 'ready'; settings: SiteSettings };

export function SiteSection() {
  const [data, setData] = useState<State>({ state: 'loading' });
  const [name, setName] = useState('');
  const [saving, setSaving] = useState(false);
  const [saveError, setSaveError] = useState<string | null>(null);
  const nameId = useId();

  const load = useCallback(() => {
    let alive = true;
    setData({ state: 'loading' });
    siteSettings()
      .then((settings) => {
        if (!alive) return;
        setData({ state: 'ready', settings });
        setName(settings.site_name);
      })
      .catch((error) => alive && setData({ state: 'failed', error: errorMessage(error) }));
    return () => {
      alive = false;
    };
  }, []);
  useEffect(load, [load]);

  const save = async (patch: SiteSettingsPatch, toast: CatalogueKey) => {
    setSaving(true);
    setSaveError(null);
    try {
      const settings = await putSiteSettings(patch);
      setData({ state: 'ready', settings });
      setName(settings.site_name);
      showToast({ text: translate(toast) });
    } catch (error) {
      setSaveError(translate('settings.saveFailed', { error: errorMessage(error) }));
    } finally {
      setSaving(false);
    }
  };

  const head = (
    <SectionHead
      id={TITLE_ID}
      title={translate('settings.reg.title')}
      description={translate('settings.reg.desc')}
    />
  );
  if (data.state !== 'ready')
    return (
      <section className="admin-section" aria-labelledby={TITLE_ID}>
        {head}
        {data.state === 'loading' ? (
          <SettingsSkeleton lines={2} />
        ) : (
          <ListErrorBox
            title={translate('settings.reg.loadFailed')}
            error={data.error}
            onRetry={load}
          />
        )}
      </section>
    );

  const { settings } = data;
  const current = MODES.find((m) => m.value === settings.registration);
  const trimmed = name.trim();
  const submitName = (event: FormEvent) => {
    event.preventDefault();
    if (saving || !trimmed || trimmed === settings.site_name) return;
    void save({ site_name: trimmed }, 'settings.reg.siteNameSaved');
  };

  return (
    <section className="admin-section" aria-labelledby={TITLE_ID}>
      {head}
      <div className="settings-rows">
        <SettingsRow label={translate('settings.reg.mode')}>
          <div className="admin-mode">
            <SegmentedControl
              label={translate('settings.reg.mode')}
              value={settings.registration}
              options={MODES.map((m) => ({ value: m.value, label: translate(m.label) }))}
              onChange={(value) => {
                const mode = MODES.find((m) => m.value === value);
                if (!mode || saving || value === settings.registration) return;
                void save({ registration: value }, mode.done);
              }}
            />
            {current && <p className="admin-mode__desc">{translate(current.desc)}</p>}
          </div>
        </SettingsRow>
        <SettingsRow
          label={translate('settings.reg.siteName')}
          hint={translate('settings.reg.siteNameHint')}
          controlId={nameId}
        >
          <form className="inline-form" onSubmit={submitName} noValidate>
            <div className="inline-form__line">
              <input
                id={nameId}
                className="text-field"
                type="text"
                value={name}
                maxLength={SITE_NAME_MAX}
                aria-describedby={`${nameId}-hint`}
                onChange={(e) => setName(e.target.value)}
              />
              <button
                type="submit"
                className="button"
                disabled={saving || !trimmed || trimmed === settings.site_name}
              >
                {translate('common.save')}
              </button>
            </div>
          </form>
        </SettingsRow>
      </div>
      {saveError && (
        <p className="field-error" role="alert">
          {saveError}
        </p>
      )}
    </section>
  );
}
