// The source of a clip on the note page: cover, app and site, the fetched
// title and summary, the link (or a way to add one), the enrichment status
// with a re-fetch, and the link editor.
import { useEffect, useRef, useState, type FormEvent } from 'react';
import { ExternalLink } from 'lucide-react';
import { ApiError, enrich, errorMessage, setSource, type Note } from '../../core/api';
import { translate } from '../../i18n/core';
import { safeImageUrl, safeLinkUrl } from '../render/safeUrl';
import { detectLink } from './detectLink';
import { enrichLabel } from './enrichStatus';
import { sourceAppName } from './sourceApps';
import './source.css';
import '../../i18n/catalogue/later/source';

export interface SourceCardProps {
  note: Note;
  canWrite: boolean;
  onEnrichRequested: () => void;
  onSourceSaved: (note: Note) => void;
}

const LEGACY_XHS = /^-\s+.*?\s*<!--\s*(\d+)\s*-->\s*$/;

/** The clip's link: `url`, else `original_url`. */
export function sourceLink(note: Note): string {
  const source = note.source;
  return (source?.url || source?.original_url || '').trim();
}

export function SourceCard({ note, canWrite, onEnrichRequested, onSourceSaved }: SourceCardProps) {
  const source = note.source;
  const [coverFailed, setCoverFailed] = useState(false);
  const [editing, setEditing] = useState(false);
  const [refetching, setRefetching] = useState(false);
  const [refetchError, setRefetchError] = useState<string | null>(null);
  if (!source) return null;
  const link = sourceLink(note);
  const href = safeLinkUrl(link);
  const meta = source.meta ?? {};
  const cover = coverFailed ? null : safeImageUrl(meta.image);
  const raw = (source.raw_payload ?? '').trim();
  const legacy = !link ? LEGACY_XHS.exec(raw) : null;
  const showRaw = !legacy && raw !== '' && raw !== link && raw !== note.body_md.trim();
  const status = source.enrich_status;

  const refetch = async () => {
    setRefetching(true);
    setRefetchError(null);
    try {
      await enrich(note.id);
      onEnrichRequested();
    } catch (error) {
      setRefetchError(translate('source.refetchFailed', { error: errorMessage(error) }));
    } finally {
      setRefetching(false);
    }
  };

  return (
    <section className="source-card" aria-label={translate('source.label')}>
      {cover && (
        <img
          className="source-cover"
          src={cover}
          alt=""
          loading="lazy"
          referrerPolicy="no-referrer"
          onError={() => setCoverFailed(true)}
        />
      )}
      <div className="source-body">
        <div className="source-top">
          <span className="source-app-chip">{sourceAppName(source.app)}</span>
          {meta.site && <span className="source-site">{meta.site}</span>}
          {meta.author && <span className="source-author">{meta.author}</span>}
        </div>
        {meta.title && <p className="source-title">{meta.title}</p>}
        {meta.description && <p className="source-description">{meta.description}</p>}
        {legacy && (
          <p className="source-raw">{translate('source.legacyXhs', { id: legacy[1] ?? '' })}</p>
        )}
        {showRaw && (
          <p className="source-raw" title={translate('source.rawTitle')}>
            {source.raw_payload}
          </p>
        )}
        {!link && canWrite && !editing && (
          <div className="source-missing">
            <span>{translate('source.missing')}</span>
            <button
              type="button"
              className="button button-primary"
              onClick={() => setEditing(true)}
            >
              {translate('source.addLink')}
            </button>
          </div>
        )}
        {link && !editing && (
          <p className="source-link">
            {href ? (
              <a href={href} target="_blank" rel="noopener noreferrer nofollow">
                <ExternalLink aria-hidden="true" />
                <span>{link}</span>
              </a>
            ) : (
              <span>{link}</span>
            )}
          </p>
        )}
        {editing && (
          <LinkEditor
            note={note}
            current={link}
            onClose={() => setEditing(false)}
            onSaved={(saved) => {
              setEditing(false);
              onSourceSaved(saved);
            }}
          />
        )}
        <div className="source-status">
          <span className={`source-dot source-dot-${status}`} aria-hidden="true" />
          <span>{translate(enrichLabel(status))}</span>
          {canWrite && link && status !== 'pending' && (
            <button
              type="button"
              className="button button-quiet"
              disabled={refetching}
              onClick={() => void refetch()}
            >
              {translate(refetching ? 'source.refetching' : 'source.refetch')}
            </button>
          )}
          {canWrite && link && !editing && (
            <button type="button" className="button button-quiet" onClick={() => setEditing(true)}>
              {translate('source.editLink')}
            </button>
          )}
        </div>
        {refetchError && (
          <p className="field-error" role="alert">
            {refetchError}
          </p>
        )}
      </div>
    </section>
  );
}

interface LinkEditorProps {
  note: Note;
  current: string;
  onClose: () => void;
  onSaved: (note: Note) => void;
}

function saveFailure(error: unknown): string {
  if (error instanceof ApiError) {
    if (error.status === 404 || error.status === 405) return translate('source.err.unsupported');
    if (error.status === 400) return translate('source.err.badUrl');
  }
  return errorMessage(error);
}

function LinkEditor({ note, current, onClose, onSaved }: LinkEditorProps) {
  const [text, setText] = useState(current);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);
  const input = useRef<HTMLInputElement>(null);
  const id = `src-url-${note.id}`;

  useEffect(() => input.current?.focus(), []);

  const submit = async (event?: FormEvent) => {
    event?.preventDefault();
    if (saving) return;
    const trimmed = text.trim();
    const link = detectLink(trimmed);
    if (!link) {
      setError(translate(trimmed ? 'source.err.noLink' : 'source.err.empty'));
      return;
    }
    if (link === current) {
      onClose();
      return;
    }
    setSaving(true);
    try {
      onSaved(await setSource(note.id, link));
    } catch (failure) {
      setError(saveFailure(failure));
      setSaving(false);
    }
  };

  return (
    <form
      className="source-editor"
      onSubmit={(e) => void submit(e)}
      onKeyDown={(e) => {
        if (e.key === 'Escape') {
          e.preventDefault();
          e.stopPropagation();
          onClose();
        }
      }}
      noValidate
    >
      <label className="sr-only" htmlFor={id}>
        {translate('source.linkLabel')}
      </label>
      <div className="source-editor-row">
        <input
          ref={input}
          id={id}
          className="text-field"
          type="url"
          inputMode="url"
          autoComplete="off"
          spellCheck={false}
          value={text}
          placeholder={translate('source.placeholder')}
          aria-invalid={error ? true : undefined}
          aria-describedby={`${id}-hint`}
          onChange={(e) => {
            setText(e.target.value);
            setError(null);
          }}
        />
        <button type="submit" className="button button-primary" disabled={saving || !text.trim()}>
          {translate(saving ? 'common.saving' : 'source.saveAndFetch')}
        </button>
        <button type="button" className="button" disabled={saving} onClick={onClose}>
          {translate('common.cancel')}
        </button>
      </div>
      {error && (
        <p className="field-error" role="alert">
          {error}
        </p>
      )}
      <p id={`${id}-hint`} className="field-hint">
        {translate('source.editHint')}
      </p>
    </form>
  );
}
