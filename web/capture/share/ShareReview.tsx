// The review of one pending share: the note form, its multi-step save with
// resume after a failure, and the done view.
import { useEffect, useId, useRef, useState, type FormEvent } from 'react';
import { CheckCircle2, Inbox, Loader2 } from 'lucide-react';
import type { Note } from '../../core/api';
import { routeHref } from '../../core/router';
import { translate } from '../../i18n/core';
import { detectLink } from '../../editor/source/detectLink';
import { EmptyState } from '../../notes/list/EmptyState';
import { LocationPicker } from '../../notes/move/LocationPicker';
import { NO_LOCATION, type Location } from '../../notes/move/location';
import { TagInput } from '../../notes/tags/TagInput';
import type { PendingShare } from '../pendingShares';
import { saveShare, shareImages, type SaveDeps, type SaveProgress } from './saveShare';
import { ShareFilesForm } from './ShareFilesForm';
import { shareDeps } from './shareDeps';
import { initialMode, offersModeChoice } from './shareFiles';
import { SegmentedControl } from '../../settings/pieces/SegmentedControl';
import { skippedBanner } from './skipped';
import '../../i18n/catalogue/later/capture-share';

type Status =
  | { kind: 'idle' }
  | { kind: 'busy'; step: string }
  | { kind: 'error'; text: string }
  | { kind: 'done'; note: Note; spaceName: string | null };

export interface ShareReviewProps {
  share: PendingShare;
  /** The review is over: the share leaves the list. */
  onFinish: () => void;
  /** The files went to the upload queue: the share leaves without releasing them. */
  onSavedToFiles: () => void;
  deps?: SaveDeps;
}

export function ShareReview({
  share,
  onFinish,
  onSavedToFiles,
  deps = shareDeps,
}: ShareReviewProps) {
  const [mode, setMode] = useState(() => initialMode(share));
  const [title, setTitle] = useState(share.subject ?? '');
  const [content, setContent] = useState(share.text ?? '');
  const [tags, setTags] = useState<string[]>([]);
  const [location, setLocation] = useState<Location>(NO_LOCATION);
  const [status, setStatus] = useState<Status>({ kind: 'idle' });
  const [progress, setProgress] = useState<SaveProgress>({ note: null, uploaded: new Set() });
  const running = useRef(false);
  const top = useRef<HTMLDivElement>(null);
  const titleId = useId();
  const contentId = useId();

  useEffect(() => {
    if (status.kind === 'done') top.current?.scrollIntoView({ block: 'start' });
  }, [status.kind]);

  const images = shareImages(share);
  const busy = status.kind === 'busy';
  const committed = progress.note !== null;
  const link = detectLink(content);
  const banner = skippedBanner(share.skipped);
  const nothing =
    share.files.length === 0 && !(share.text ?? '').trim() && !(share.subject ?? '').trim();

  const submit = async (event?: FormEvent) => {
    event?.preventDefault();
    if (running.current) return;
    running.current = true;
    const outcome = await saveShare(
      share,
      { title, content, tags, location },
      progress,
      deps,
      (step, next) => {
        setProgress(next);
        setStatus({ kind: 'busy', step });
      },
    );
    running.current = false;
    setStatus(
      outcome.kind === 'done'
        ? { kind: 'done', note: outcome.note, spaceName: outcome.spaceName }
        : { kind: 'error', text: outcome.message },
    );
  };

  if (nothing) {
    return (
      <EmptyState
        icon={<Inbox size={32} />}
        title={translate('share.empty.title')}
        description={banner ?? translate('share.empty.desc')}
        actions={
          <button type="button" className="button button-primary" onClick={onFinish}>
            {translate('share.empty.ok')}
          </button>
        }
      />
    );
  }

  if (status.kind === 'done') {
    const { note, spaceName } = status;
    const view = note.space_id
      ? `/space/${encodeURIComponent(note.space_id)}/${encodeURIComponent(note.id)}`
      : `/inbox/${encodeURIComponent(note.id)}`;
    return (
      <div ref={top} className="share-done" role="status">
        <CheckCircle2 size={32} aria-hidden="true" className="share-done-icon" />
        <p className="share-done-title">
          {spaceName === null
            ? translate('share.doneInbox')
            : translate('share.doneSpace', { name: spaceName })}
        </p>
        {note.title && <p className="share-done-note">{note.title}</p>}
        <div className="share-actions">
          <a className="button" href={routeHref(view)} onClick={onFinish}>
            {translate('share.view')}
          </a>
          <button type="button" className="button button-primary" onClick={onFinish}>
            {translate('share.done')}
          </button>
        </div>
      </div>
    );
  }

  const choice =
    offersModeChoice(share) && !committed ? (
      <SegmentedControl
        label={translate('share.mode.label')}
        value={mode}
        onChange={setMode}
        options={[
          { value: 'note', label: translate('share.mode.note') },
          { value: 'files', label: translate('share.mode.files') },
        ]}
      />
    ) : null;

  if (mode === 'files') {
    return (
      <>
        {banner && (
          <p className="share-banner share-banner-warn" role="status">
            {banner}
          </p>
        )}
        {choice}
        <ShareFilesForm share={share} onDiscard={onFinish} onSaved={onSavedToFiles} />
      </>
    );
  }

  const canSubmit = busy || Boolean(content.trim()) || images.length > 0 || committed;
  return (
    <form className="share-form" onSubmit={(e) => void submit(e)} noValidate>
      {choice}
      {banner && (
        <p className="share-banner share-banner-warn" role="status">
          {banner}
        </p>
      )}
      {link && (
        <div className="share-link">
          <span className="share-link-label">{translate('share.detectedLink')}</span>
          <span className="share-link-url">{link}</span>
        </div>
      )}
      <label className="field-label" htmlFor={titleId}>
        {translate('share.subject')}
      </label>
      <input
        id={titleId}
        className="text-field"
        value={title}
        disabled={busy}
        placeholder={translate('share.subjectPlaceholder')}
        onChange={(e) => setTitle(e.target.value)}
      />
      <label className="field-label" htmlFor={contentId}>
        {translate('share.content')}
      </label>
      <textarea
        id={contentId}
        className="text-field"
        rows={5}
        value={content}
        disabled={busy || committed}
        onChange={(e) => setContent(e.target.value)}
      />
      {committed && <p className="share-hint">{translate('share.committed')}</p>}
      {images.length > 0 && (
        <p className="field-label">
          {translate('share.images', { count: images.length })}:{' '}
          {images
            .map((i) =>
              progress.uploaded.has(i.path) ? `${i.name} (${translate('share.uploaded')})` : i.name,
            )
            .join(', ')}
        </p>
      )}
      {/* The field's accessible name is the same text. */}
      <span className="field-label" aria-hidden="true">
        {translate('share.tags')}
      </span>
      <TagInput tags={tags} onChange={setTags} label={translate('share.tags')} disabled={busy} />
      <LocationPicker
        value={location}
        onChange={setLocation}
        allowNone
        noneLabel={translate('share.keepInInbox')}
      />
      {status.kind === 'error' && (
        <p className="share-banner share-banner-error" role="alert">
          {status.text}
        </p>
      )}
      <div className="share-actions">
        <button type="button" className="button" disabled={busy} onClick={onFinish}>
          {committed ? translate('share.skipRest') : translate('share.discard')}
        </button>
        <button type="submit" className="button button-primary" disabled={!canSubmit}>
          {busy ? (
            <>
              <Loader2 size={16} aria-hidden="true" className="share-spin" />
              {status.step}
            </>
          ) : status.kind === 'error' ? (
            translate('common.retry')
          ) : location.space_id ? (
            translate('share.saveToSpace')
          ) : (
            translate('share.saveToInbox')
          )}
        </button>
      </div>
    </form>
  );
}
