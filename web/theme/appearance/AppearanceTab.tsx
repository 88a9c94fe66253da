// The Appearance tab: the working theme is edited here, previewed on a sample
// note, checked for contrast and saved as the personal theme; administrators
// also make it the site theme and exchange theme files.
import { LoaderCircle, X } from 'lucide-react';
import { useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { deleteSiteTheme, putPrefsTheme, putSiteTheme } from '../../core/api/themes';
import type { ThemeDocument as WireDocument } from '../../core/api/themes';
import { ConfirmDialog } from '../../core/frame/ConfirmDialog';
import { showToast } from '../../core/frame/toasts';
import { inAppShell } from '../../core/platform';
import { isAdmin } from '../../core/session';
import { useStore } from '../../core/store';
import { currentLanguage, translate } from '../../i18n/core';
import { LanguageSwitcher } from '../../i18n/LanguageSwitcher';
import { SectionHead } from '../../settings/pieces/SectionHead';
import { SegmentedControl } from '../../settings/pieces/SegmentedControl';
import { checkContrast } from '../contrast';
import type {
  Base,
  Density,
  Radius,
  ReadingFont,
  Scheme,
  ThemeDocument,
  ThemeError,
} from '../document';
import { setMode, setPersonalTheme, setSiteTheme, themeState, type ThemeMode } from '../engine';
import { resolve } from '../resolve';
import { cleanTheme, validateTheme } from '../validate';
import { AccentPicker } from './AccentPicker';
import { ContrastPanel } from './ContrastPanel';
import { presetLabel, PresetCards } from './PresetCards';
import { Preview } from './Preview';
import { SiteBlock } from './SiteBlock';
import { downloadThemeFile, parseThemeFile } from './themeFiles';
import {
  buildSiteDocument,
  defaultDocument,
  initialWorking,
  isDirty,
  isUntouched,
  personalDocument,
  previewTheme,
  sameDocument,
  siteBase,
  statusKey,
  themeRequestError,
  validationText,
  widthHintCount,
  withAccent,
  withDensity,
  withRadius,
  withTypography,
} from './workingTheme';
import './appearance.css';
import '../../i18n/catalogue/later/settings-appearance';

type Busy = 'save' | 'reset' | 'saveSite' | 'resetSite' | null;
const TITLE_ID = 'settings-appearance-title';
const MAX_IMPORT_ERRORS = 8;

function Field({
  label,
  hint,
  labelId,
  children,
}: {
  label: string;
  hint?: string | null;
  labelId?: string;
  children: ReactNode;
}) {
  return (
    <div className="appearance-field">
      <div className="appearance-field__label" id={labelId}>
        {label}
      </div>
      {children}
      {hint ? <p className="appearance-field__hint">{hint}</p> : null}
    </div>
  );
}

function Slider(props: {
  label: string;
  min: number;
  max: number;
  step: number;
  value: number;
  shown: string;
  hint?: string;
  onChange: (value: number) => void;
}) {
  return (
    <label className="appearance-field appearance-slider">
      <span className="appearance-field__label">
        {props.label}
        <output className="appearance-slider__value">{props.shown}</output>
      </span>
      <input
        type="range"
        min={props.min}
        max={props.max}
        step={props.step}
        value={props.value}
        aria-label={props.label}
        aria-valuetext={props.shown}
        onChange={(e) => props.onChange(Number(e.target.value))}
      />
      {props.hint ? <span className="appearance-field__hint">{props.hint}</span> : null}
    </label>
  );
}

export default function AppearanceTab() {
  const engine = useStore(themeState);
  const { site } = engine;
  const admin = isAdmin();

  const [working, setWorking] = useState<ThemeDocument>(() =>
    initialWorking(engine.personal, engine.site),
  );
  const [saved, setSaved] = useState<ThemeDocument | null>(engine.personal);
  const [busy, setBusy] = useState<Busy>(null);
  const [error, setError] = useState<string | null>(null);
  const [confirm, setConfirm] = useState<'reset' | 'resetSite' | null>(null);
  const [previewScheme, setPreviewScheme] = useState<Scheme | null>(null);
  const [importErrors, setImportErrors] = useState<ThemeError[]>([]);
  const [siteName, setSiteName] = useState(
    site?.name ?? translate('settings.appearance.siteNameDefault'),
  );
  const [siteId, setSiteId] = useState(site?.id ?? 'site');
  const busyRef = useRef<Busy>(null);

  const preview = useMemo(() => previewTheme(site, working), [site, working]);
  const report = useMemo(() => checkContrast(preview), [preview]);
  const blocking = report.errors.length > 0;
  const dirty = isDirty(working, saved, site);
  const lightAccent = working.colors?.light?.accent ?? null;
  const [hexText, setHexText] = useState(lightAccent ?? preview.colors.light.accent);

  const presets = useMemo(
    () =>
      Object.fromEntries(
        (['crisp', 'paper', 'soft'] as const).map((b) => [b, resolve(site, defaultDocument(b))]),
      ) as Record<Base, ReturnType<typeof resolve>>,
    [site],
  );

  // The custom field follows the accent whenever the accent itself changes.
  const previewLightAccent = preview.colors.light.accent;
  useEffect(() => {
    setHexText(lightAccent ?? previewLightAccent);
    // Only a change of the working accent refills the field, not every preview.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [lightAccent]);

  // A personal theme saved or loaded elsewhere replaces an untouched working theme.
  const personal = engine.personal;
  const known = useRef(personal);
  useEffect(() => {
    if (known.current === personal) return;
    const previous = known.current;
    known.current = personal;
    if (previous && personal && sameDocument(previous, personal)) return;
    setWorking((w) => (isUntouched(w, saved, site) ? initialWorking(personal, site) : w));
    setSaved(personal);
  }, [personal, saved, site]);

  // The site fields follow the site theme.
  const knownSite = useRef(site);
  useEffect(() => {
    if (knownSite.current === site) return;
    knownSite.current = site;
    setSiteName(site?.name ?? translate('settings.appearance.siteNameDefault'));
    setSiteId(site?.id ?? 'site');
  }, [site]);

  const edit = (next: ThemeDocument) => {
    setWorking(next);
    setError(null);
  };

  async function run(kind: Exclude<Busy, null>, action: () => Promise<void>) {
    if (busyRef.current) return;
    busyRef.current = kind;
    setBusy(kind);
    try {
      await action();
    } finally {
      busyRef.current = null;
      setBusy(null);
    }
  }

  const save = () => {
    if (blocking) return;
    void run('save', async () => {
      try {
        const answer = await putPrefsTheme(personalDocument(working) as unknown as WireDocument);
        const stored = cleanTheme(answer);
        known.current = stored;
        setSaved(stored);
        setPersonalTheme(stored);
        if (stored) setWorking(stored);
        showToast({ text: translate('settings.appearance.saved') });
      } catch (e) {
        setError(
          translate('settings.appearance.saveFailed', { error: themeRequestError(e, translate) }),
        );
      }
    });
  };

  const reset = () => {
    void run('reset', async () => {
      try {
        await putPrefsTheme(null);
        known.current = null;
        setSaved(null);
        setPersonalTheme(null);
        setWorking(defaultDocument(siteBase(site)));
        setConfirm(null);
        showToast({
          text: translate(
            site ? 'settings.appearance.resetToSite' : 'settings.appearance.resetToDefault',
          ),
        });
      } catch (e) {
        setError(
          translate('settings.appearance.resetFailed', { error: themeRequestError(e, translate) }),
        );
        setConfirm(null);
      }
    });
  };

  const siteDocument = () => validateTheme(buildSiteDocument(working, site, siteName, siteId));

  const saveSite = () => {
    if (blocking || busyRef.current) return;
    const result = siteDocument();
    if (!result.ok) {
      setError(validationText(result.errors, currentLanguage, translate));
      return;
    }
    void run('saveSite', async () => {
      try {
        const answer = await putSiteTheme(result.value as unknown as WireDocument);
        const stored = cleanTheme(answer);
        setSiteTheme(stored);
        showToast({
          text: translate('settings.appearance.siteSaved', {
            name: stored?.name ?? result.value.name,
          }),
        });
      } catch (e) {
        setError(
          translate('settings.appearance.siteSaveFailed', {
            error: themeRequestError(e, translate),
          }),
        );
      }
    });
  };

  const resetSite = () => {
    void run('resetSite', async () => {
      try {
        await deleteSiteTheme();
        setSiteTheme(null);
        setConfirm(null);
        showToast({ text: translate('settings.appearance.siteReset') });
      } catch (e) {
        setError(
          translate('settings.appearance.siteResetFailed', {
            error: themeRequestError(e, translate),
          }),
        );
        setConfirm(null);
      }
    });
  };

  const exportFile = () => {
    const result = siteDocument();
    if (!result.ok) {
      setError(
        translate('settings.appearance.exportInvalid', {
          errors: validationText(result.errors, currentLanguage, translate),
        }),
      );
      return;
    }
    downloadThemeFile(result.value);
  };

  const importFile = async (file: File) => {
    setImportErrors([]);
    setError(null);
    const text = await file.text();
    const result = parseThemeFile(text, currentLanguage, {
      tooLarge: translate('settings.theme.tooLarge'),
      notJson: translate('settings.theme.notJson'),
    });
    if (!result.ok) {
      setImportErrors(result.errors);
      return;
    }
    setWorking(result.value);
    setSiteName(result.value.name);
    setSiteId(result.value.id);
    showToast({ text: translate('settings.appearance.imported', { name: result.value.name }) });
  };

  const chooseMode = (mode: ThemeMode) => {
    setMode(mode);
    setPreviewScheme(null);
  };

  const t = preview.typography;
  const status = statusKey({ blocking, dirty, saved: saved !== null, site: site !== null });

  return (
    <section className="settings-tab appearance" aria-labelledby={TITLE_ID}>
      <SectionHead
        id={TITLE_ID}
        title={translate('settings.tab.appearance')}
        description={
          site
            ? translate('settings.appearance.descWithSite', { name: site.name })
            : translate('settings.appearance.desc')
        }
      />
      <div className="appearance__layout">
        <div className="appearance__form">
          <Field
            label={translate('lang.label')}
            hint={translate(inAppShell() ? 'lang.hintShell' : 'lang.hint')}
          >
            <LanguageSwitcher variant="segmented" />
          </Field>

          <Field
            label={translate('settings.appearance.preset')}
            labelId="appearance-preset-label"
            hint={translate('settings.appearance.presetHint')}
          >
            <PresetCards
              labelId="appearance-preset-label"
              value={working.base}
              siteBase={site?.base ?? null}
              scheme={engine.scheme}
              themes={presets}
              onChoose={(base) => edit(defaultDocument(base))}
            />
          </Field>

          <Field
            label={translate('settings.appearance.colorMode')}
            hint={translate('settings.appearance.colorModeHint')}
          >
            <SegmentedControl<ThemeMode>
              label={translate('settings.appearance.colorMode')}
              value={engine.mode}
              onChange={chooseMode}
              options={[
                { value: 'system', label: translate('settings.mode.system') },
                { value: 'light', label: translate('settings.mode.light') },
                { value: 'dark', label: translate('settings.mode.dark') },
              ]}
            />
          </Field>

          <Field
            label={translate('settings.appearance.accent')}
            labelId="appearance-accent-label"
            hint={translate('settings.appearance.accentHint')}
          >
            <AccentPicker
              labelId="appearance-accent-label"
              accent={lightAccent}
              presetAccent={presets[working.base].colors.light.accent}
              previewAccent={preview.colors.light.accent}
              hexText={hexText}
              onHexText={setHexText}
              onAccent={(accent) => edit(withAccent(working, accent))}
            />
          </Field>

          <Field
            label={translate('settings.appearance.font')}
            hint={t.reading_font === 'serif' ? translate('settings.appearance.serifHint') : null}
          >
            <SegmentedControl<ReadingFont>
              label={translate('settings.appearance.font')}
              value={t.reading_font}
              onChange={(font) => edit(withTypography(working, 'reading_font', font))}
              options={[
                { value: 'sans', label: translate('settings.appearance.sans') },
                { value: 'serif', label: translate('settings.appearance.serif') },
              ]}
            />
          </Field>

          <Slider
            label={translate('settings.appearance.size')}
            min={14}
            max={20}
            step={1}
            value={t.reading_size}
            shown={`${t.reading_size}px`}
            onChange={(v) => edit(withTypography(working, 'reading_size', v))}
          />
          <Slider
            label={translate('settings.appearance.lineHeight')}
            min={1.5}
            max={2}
            step={0.05}
            value={t.reading_line_height}
            shown={t.reading_line_height.toFixed(2)}
            onChange={(v) =>
              edit(withTypography(working, 'reading_line_height', Math.round(v * 100) / 100))
            }
          />
          <Slider
            label={translate('settings.appearance.width')}
            min={560}
            max={860}
            step={20}
            value={t.reading_width}
            shown={`${t.reading_width}px`}
            hint={translate('settings.appearance.widthHint', {
              count: widthHintCount(t.reading_width, t.reading_size, currentLanguage),
            })}
            onChange={(v) => edit(withTypography(working, 'reading_width', v))}
          />

          <Field label={translate('settings.appearance.radius')}>
            <SegmentedControl<Radius>
              label={translate('settings.appearance.radius')}
              value={preview.radius}
              onChange={(radius) => edit(withRadius(working, radius))}
              options={[
                { value: 'sharp', label: translate('settings.appearance.radiusSharp') },
                { value: 'default', label: translate('settings.appearance.radiusDefault') },
                { value: 'round', label: translate('settings.appearance.radiusRound') },
              ]}
            />
          </Field>

          <Field
            label={translate('settings.appearance.density')}
            hint={translate('settings.appearance.densityHint')}
          >
            <SegmentedControl<Density>
              label={translate('settings.appearance.density')}
              value={preview.density}
              onChange={(density) => edit(withDensity(working, density))}
              options={[
                { value: 'compact', label: translate('settings.appearance.compact') },
                { value: 'comfortable', label: translate('settings.appearance.comfortable') },
              ]}
            />
          </Field>

          <ContrastPanel report={report} />

          {error ? (
            <p className="appearance-banner" role="alert">
              {error}
            </p>
          ) : null}
          {importErrors.length > 0 ? (
            <div className="appearance-banner appearance-import-errors" role="alert">
              <div className="appearance-import-errors__head">
                <strong>{translate('settings.appearance.importFailed')}</strong>
                <button
                  type="button"
                  className="icon-button icon-button-small"
                  aria-label={translate('common.close')}
                  onClick={() => setImportErrors([])}
                >
                  <X size={14} aria-hidden="true" />
                </button>
              </div>
              <ul>
                {importErrors.slice(0, MAX_IMPORT_ERRORS).map((e, i) => (
                  <li key={i}>
                    {e.path ? <code>{e.path}</code> : null}
                    {e.path ? ' ' : null}
                    {currentLanguage === 'zh' || !e.path
                      ? e.message
                      : translate('settings.theme.fieldInvalid')}
                  </li>
                ))}
              </ul>
            </div>
          ) : null}

          <div className="appearance-actions">
            <button
              type="button"
              className="button button-primary"
              disabled={blocking || !dirty}
              aria-busy={busy === 'save' || undefined}
              onClick={save}
            >
              {busy === 'save' ? (
                <>
                  <LoaderCircle size={16} className="spin" aria-hidden="true" />
                  {translate('common.saving')}
                </>
              ) : (
                translate('settings.appearance.savePrefs')
              )}
            </button>
            <button
              type="button"
              className="button"
              disabled={!saved && !dirty}
              onClick={() => setConfirm('reset')}
            >
              {translate('settings.appearance.reset')}
            </button>
            <span className="appearance-status" aria-live="polite">
              {translate(status)}
            </span>
          </div>

          {admin ? (
            <SiteBlock
              name={siteName}
              id={siteId}
              onName={setSiteName}
              onId={setSiteId}
              saving={busy === 'saveSite'}
              blocked={blocking}
              hasSite={site !== null}
              onSetSite={saveSite}
              onResetSite={() => setConfirm('resetSite')}
              onExport={exportFile}
              onImport={(file) => void importFile(file)}
            />
          ) : (
            <p className="settings-note">{translate('settings.appearance.adminNote')}</p>
          )}
        </div>
        <Preview
          theme={preview}
          scheme={previewScheme ?? engine.scheme}
          onScheme={setPreviewScheme}
        />
      </div>

      <ConfirmDialog
        open={confirm === 'reset'}
        title={translate('settings.appearance.resetTitle')}
        message={
          site
            ? translate('settings.appearance.resetMessageSite', { name: site.name })
            : translate('settings.appearance.resetMessage', { name: presetLabel('crisp') })
        }
        confirmLabel={translate('settings.appearance.reset')}
        busy={busy === 'reset'}
        onConfirm={reset}
        onClose={() => setConfirm(null)}
      />
      <ConfirmDialog
        open={confirm === 'resetSite'}
        title={translate('settings.appearance.resetSiteTitle')}
        message={translate('settings.appearance.resetSiteMessage', { name: presetLabel('crisp') })}
        confirmLabel={translate('settings.appearance.resetSite')}
        danger
        busy={busy === 'resetSite'}
        onConfirm={resetSite}
        onClose={() => setConfirm(null)}
      />
    </section>
  );
}
