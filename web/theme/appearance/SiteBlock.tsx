// The administrator's part of the tab: the site theme's name and id, making
// the working theme the site default, resetting it, and theme files.
import { Download, LoaderCircle, Upload } from 'lucide-react';
import { useId, useRef } from 'react';
import { translate } from '../../i18n/core';
import '../../i18n/catalogue/later/settings-appearance';

interface SiteBlockProps {
  name: string;
  id: string;
  onName: (name: string) => void;
  onId: (id: string) => void;
  saving: boolean;
  blocked: boolean;
  hasSite: boolean;
  onSetSite: () => void;
  onResetSite: () => void;
  onExport: () => void;
  onImport: (file: File) => void;
}

export function SiteBlock(props: SiteBlockProps) {
  const nameId = useId();
  const idId = useId();
  const idHintId = useId();
  const headId = useId();
  const file = useRef<HTMLInputElement>(null);
  return (
    <section className="appearance-site" aria-labelledby={headId}>
      <h3 className="appearance-site__title" id={headId}>
        {translate('settings.appearance.siteDefault')}
      </h3>
      <p className="appearance-site__hint">{translate('settings.appearance.siteHint')}</p>
      <div className="appearance-site__fields">
        <div className="field">
          <label className="field-label" htmlFor={nameId}>
            {translate('settings.appearance.templateName')}
          </label>
          <input
            id={nameId}
            className="text-field"
            maxLength={40}
            value={props.name}
            onChange={(e) => props.onName(e.target.value)}
          />
        </div>
        <div className="field">
          <label className="field-label" htmlFor={idId}>
            {translate('settings.appearance.templateId')}
          </label>
          <input
            id={idId}
            className="text-field"
            maxLength={40}
            spellCheck={false}
            autoCapitalize="off"
            autoComplete="off"
            aria-describedby={idHintId}
            value={props.id}
            onChange={(e) => props.onId(e.target.value)}
          />
          <p className="field-hint" id={idHintId}>
            {translate('settings.appearance.templateIdHint')}
          </p>
        </div>
      </div>
      <div className="appearance-actions">
        <button
          type="button"
          className="button button-primary"
          disabled={props.blocked}
          aria-busy={props.saving || undefined}
          onClick={props.onSetSite}
        >
          {props.saving ? <LoaderCircle size={16} className="spin" aria-hidden="true" /> : null}
          {translate('settings.appearance.setSite')}
        </button>
        <button
          type="button"
          className="button"
          disabled={!props.hasSite}
          onClick={props.onResetSite}
        >
          {translate('settings.appearance.resetSite')}
        </button>
        <button type="button" className="button" onClick={props.onExport}>
          <Download size={16} aria-hidden="true" />
          {translate('settings.appearance.export')}
        </button>
        <button type="button" className="button" onClick={() => file.current?.click()}>
          <Upload size={16} aria-hidden="true" />
          {translate('settings.appearance.import')}
        </button>
        <input
          ref={file}
          type="file"
          accept="application/json,.json"
          hidden
          tabIndex={-1}
          aria-hidden="true"
          onChange={(e) => {
            const chosen = e.target.files?.[0];
            // Reset so that choosing the same file again is a new choice.
            e.target.value = '';
            if (chosen) props.onImport(chosen);
          }}
        />
      </div>
    </section>
  );
}
