// The quick-note screen ("#/memo"): the composer with tags and images, the
// link bar, the key hint, the result line, the outbox and the recent notes.
import {
  useEffect,
  useLayoutEffect,
  useRef,
  useState,
  useSyncExternalStore,
  type ClipboardEvent,
  type DragEvent,
  type KeyboardEvent,
} from 'react';
import {
  AlertCircle,
  CheckCircle2,
  CloudOff,
  ImagePlus,
  Link2,
  LoaderCircle,
  X,
} from 'lucide-react';
import { routeHref } from '../../core/router';
import { cachedUser, subscribeUser } from '../../core/session';
import { translate, translateRich } from '../../i18n/core';
import { PaneHeader } from '../../notes/list/PaneHeader';
import { TagInput } from '../../notes/tags/TagInput';
import { OutboxPanel } from '../outbox/OutboxPanel';
import { takeMemoDraft } from './memoDraft';
import { RecentMemos } from './RecentMemos';
import { useComposerFocus } from './useComposerFocus';
import { draftOwner, useQuickNote, type MemoResult } from './useQuickNote';
import './memo.css';

const MAX_FIELD_PX = 320;
const ACCEPT = 'image/*,.heic,.heif,.avif';

function hasFiles(event: DragEvent): boolean {
  return Array.from(event.dataTransfer?.types ?? []).includes('Files');
}

function ResultLine({
  result,
  pending,
  onSkip,
}: {
  result: MemoResult | null;
  pending: boolean;
  onSkip: () => void;
}) {
  const Icon =
    result?.tone === 'ok' ? CheckCircle2 : result?.tone === 'queued' ? CloudOff : AlertCircle;
  return (
    <div className="memo-result" role="status" aria-live="polite">
      {result && (
        <p
          className="memo-result-line"
          data-tone={result.tone}
          role={result.tone === 'error' ? 'alert' : undefined}
        >
          <Icon size={16} aria-hidden="true" />
          <span>{result.text}</span>
          {result.note && (
            <a
              className="link-button"
              href={routeHref(`/note/${encodeURIComponent(result.note.id)}`)}
            >
              {translate('memo.view')}
            </a>
          )}
          {pending && (
            <button type="button" className="link-button" onClick={onSkip}>
              {translate('memo.skipUpload')}
            </button>
          )}
        </p>
      )}
    </div>
  );
}

export default function MemoScreen() {
  const field = useRef<HTMLTextAreaElement>(null);
  const picker = useRef<HTMLInputElement>(null);
  const [dropping, setDropping] = useState(false);
  const resize = () => {
    const el = field.current;
    if (!el) return;
    el.style.height = 'auto';
    el.style.height = `${Math.min(el.scrollHeight, MAX_FIELD_PX)}px`;
  };
  const note = useQuickNote(() =>
    requestAnimationFrame(() => {
      resize();
      field.current?.focus();
    }),
  );
  useComposerFocus(field);
  useLayoutEffect(resize, [note.text]);

  // Text and tags a send left behind when the session ended, for this account.
  const user = useSyncExternalStore(subscribeUser, cachedUser, cachedUser);
  const { restore, setResult } = note;
  useEffect(() => {
    const owner = user ? draftOwner() : null;
    const draft = owner ? takeMemoDraft(owner) : null;
    if (!draft) return;
    restore(draft);
    setResult({ tone: 'ok', text: translate('memo.draftRestored') });
  }, [user, restore, setResult]);

  const canSave = note.text.trim() !== '' || note.images.length > 0;
  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (event.key !== 'Enter' || event.shiftKey) return;
    if (event.nativeEvent.isComposing || event.keyCode === 229) return;
    event.preventDefault();
    note.save();
  };
  const onPaste = (event: ClipboardEvent<HTMLTextAreaElement>) => {
    const files = Array.from(event.clipboardData?.files ?? []).filter((f) =>
      f.type.startsWith('image/'),
    );
    if (files.length === 0) return;
    event.preventDefault();
    note.addFiles(files);
  };

  return (
    <div className="memo-screen">
      <PaneHeader title={translate('memo.title')} subtitle={translate('memo.sub')} />
      <div className="memo-body">
        <div
          className="memo-composer"
          data-drop={dropping ? 'true' : undefined}
          onDragOver={(e) => {
            if (!hasFiles(e)) return;
            e.preventDefault();
            e.dataTransfer.dropEffect = 'copy';
            setDropping(true);
          }}
          onDragLeave={(e) => {
            if (!e.currentTarget.contains(e.relatedTarget as Node | null)) setDropping(false);
          }}
          onDrop={(e) => {
            setDropping(false);
            const files = Array.from(e.dataTransfer?.files ?? []);
            if (files.length === 0) return;
            e.preventDefault();
            note.addFiles(files);
          }}
        >
          <textarea
            ref={field}
            className="memo-field"
            rows={3}
            value={note.text}
            readOnly={note.pending}
            aria-label={translate('memo.inputLabel')}
            placeholder={translate('memo.placeholder')}
            enterKeyHint="send"
            onChange={(e) => note.setText(e.target.value)}
            onKeyDown={onKeyDown}
            onPaste={onPaste}
          />
          {note.images.length > 0 && (
            <ul className="memo-thumbs" aria-label={translate('memo.imagesAria')}>
              {note.images.map((image) => (
                <li key={image.key} className="memo-thumb">
                  {image.preview ? (
                    <img src={image.preview} alt={image.file.name} />
                  ) : (
                    <span className="memo-thumb-name">{image.file.name}</span>
                  )}
                  {!note.pending && (
                    <button
                      type="button"
                      className="memo-thumb-remove"
                      disabled={note.busy}
                      aria-label={translate('memo.removeImage', { name: image.file.name })}
                      title={translate('memo.remove')}
                      onClick={() => note.removeImage(image.key)}
                    >
                      <X size={14} aria-hidden="true" />
                    </button>
                  )}
                </li>
              ))}
            </ul>
          )}
          <div className="memo-foot">
            <div className="memo-tags">
              <TagInput tags={note.tags} onChange={note.setTags} compact disabled={note.busy} />
            </div>
            <input
              ref={picker}
              type="file"
              accept={ACCEPT}
              multiple
              hidden
              onChange={(e) => {
                note.addFiles(Array.from(e.target.files ?? []));
                // The same file can be chosen again.
                e.target.value = '';
              }}
            />
            <button
              type="button"
              className="icon-button"
              aria-label={translate('memo.addImage')}
              title={translate('memo.addImageTitle')}
              disabled={note.pending || note.busy}
              onClick={() => picker.current?.click()}
            >
              <ImagePlus size={18} aria-hidden="true" />
            </button>
            <button
              type="button"
              className="button button-primary memo-save"
              disabled={!canSave}
              aria-disabled={note.busy || undefined}
              onClick={() => !note.busy && note.save()}
            >
              {note.busy ? (
                <>
                  <LoaderCircle size={16} className="spin" aria-hidden="true" />
                  {translate('common.saving')}
                </>
              ) : (
                translate(note.pending ? 'memo.retryUpload' : 'common.save')
              )}
            </button>
          </div>
        </div>
        {note.hasLink && (
          <div className="memo-link-bar">
            <Link2 size={16} aria-hidden="true" />
            <span>{translate('memo.link.hint')}</span>
            <button type="button" className="button" disabled={note.busy} onClick={note.saveAsClip}>
              {translate('memo.link.save')}
            </button>
          </div>
        )}
        <p className="memo-key-hint">
          {translateRich('memo.keyHint', {
            enter: <kbd key="enter">{translate('memo.key.enter')}</kbd>,
            shift: <kbd key="shift">{translate('memo.key.shift')}</kbd>,
          })}
        </p>
        <ResultLine result={note.result} pending={note.pending} onSkip={note.skipUpload} />
        <OutboxPanel />
        <RecentMemos />
      </div>
    </div>
  );
}
