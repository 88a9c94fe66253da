// The editing page of one note: bar with breadcrumb, save indicator and
// actions; the editor's toolbar; the article (banners, title, meta line,
// suggestions, source card, body, loose images, usages) beside the table of
// contents. What is edited lives in the saving engine; the page keeps the
// note's place, status and the server-side parts (source, attachments,
// usages) that actions and the enrichment watch change.
import { useCallback, useEffect, useMemo, useRef, useState, type ChangeEvent } from 'react';
import type { Editor } from '@tiptap/core';
import {
  AlertTriangle,
  Archive,
  ArchiveRestore,
  Check,
  Ellipsis,
  FolderInput,
  LoaderCircle,
  X,
} from 'lucide-react';
import {
  errorMessage,
  getNote,
  kindLabel,
  moveNote,
  resolveMediaUrl,
  statusLabel,
  upload,
  type Attachment,
  type Note,
  type NoteStatus,
} from '../../core/api';
import { showToast } from '../../core/frame/toasts';
import { Menu } from '../../core/frame/Menu';
import { navigate, routeHref } from '../../core/router';
import { useStore } from '../../core/store';
import { isNarrow } from '../../core/narrow';
import { formatNumber, formatRelativeTime, formatTimestamp, translate } from '../../i18n/core';
import { RichEditor } from '../../editor/RichEditor';
import { NoInlineImage, type UploadProblem } from '../../editor/imageInsert';
import type { Outline } from '../../editor/outline';
import { checkImage } from '../../editor/render/imageCheck';
import { ImageGrid } from '../../editor/render/ImageGrid';
import {
  displayUrl,
  referencedAttachmentIds,
  resolveAttachmentRefs,
  storeAttachmentRefs,
} from '../../editor/render/attachmentRefs';
import { SourceCard } from '../../editor/source/SourceCard';
import { showsSource } from '../../editor/source/sourceApps';
import { ConflictDialog, createNoteSaver, patchWithConflictRetry, type NoteSaver } from '../saving';
import { MoveDialog } from '../move/MoveDialog';
import { TagInput } from '../tags/TagInput';
import { publishNoteChange } from '../noteChanges';
import { refreshWorkspace, workspace } from '../workspace';
import { BackButton, type NotePageProps } from './BackButton';
import { SuggestionsPanel } from './SuggestionsPanel';
import { TableOfContents } from './TableOfContents';
import { watchEnrichment } from './enrichmentWatch';
import { toNoteSummary } from './noteSummary';
import { unarchiveStatus } from './statusTarget';

interface Props extends NotePageProps {
  note: Note;
}

/** The parts of the record the page itself keeps up to date. */
type PageFields = Pick<
  Note,
  | 'status'
  | 'space_id'
  | 'parent_id'
  | 'visibility'
  | 'source'
  | 'source_app'
  | 'source_url'
  | 'attachments'
  | 'usages'
>;

const pageFieldsOf = (note: Note): PageFields => ({
  status: note.status,
  space_id: note.space_id,
  parent_id: note.parent_id,
  visibility: note.visibility,
  source: note.source,
  source_app: note.source_app,
  source_url: note.source_url,
  attachments: note.attachments,
  usages: note.usages,
});

const TITLE_MAX = 200;

export default function NoteEditingPage(props: Props) {
  const [saver, setSaver] = useState<NoteSaver | null>(null);
  useEffect(() => {
    const created = createNoteSaver(props.note, {
      published: (note) => publishNoteChange(toNoteSummary(note)),
    });
    setSaver(created);
    return () => {
      void created.leave().finally(() => created.dispose());
    };
    // One engine per mounted page; a new note mounts a new page.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  if (!saver) return null;
  return <EditingPage {...props} saver={saver} />;
}

function EditingPage({
  note: loaded,
  saver,
  backLabel,
  onBack,
  trail,
}: Props & { saver: NoteSaver }) {
  const st = useStore(saver);
  const spaces = useStore(workspace).spaces;
  const [fields, setFields] = useState<PageFields>(() => pageFieldsOf(loaded));
  const [actionError, setActionError] = useState<string | null>(null);
  const [outline, setOutline] = useState<Outline | null>(null);
  const [toolbarHost, setToolbarHost] = useState<HTMLDivElement | null>(null);
  const [scrollArea, setScrollArea] = useState<HTMLDivElement | null>(null);
  const [moveOpen, setMoveOpen] = useState(false);
  const [moveBusy, setMoveBusy] = useState(false);
  const [moveError, setMoveError] = useState<string | null>(null);
  const [suggestOpen, setSuggestOpen] = useState(false);
  const [suggestRun, setSuggestRun] = useState(0);
  const [watchRun, setWatchRun] = useState(0);
  const editorRef = useRef<Editor | null>(null);
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const note = st.note;
  const id = note.id;
  const isFolder = note.kind === 'folder';
  const displayMap = useMemo(
    () => new Map([...st.attachments].map(([key, url]) => [key, resolveMediaUrl(url)])),
    [st.attachments],
  );
  const displayMapRef = useRef(displayMap);
  displayMapRef.current = displayMap;

  /**
   * Takes a server answer to one of the page's actions. Its version is only
   * adopted through the engine's merge: an answer may carry another device's
   * newer body, which must be shown (or met by the conflict path), never
   * silently overwritten by the next save.
   */
  const adopt = useCallback(
    (answer: Note, keys: ReadonlyArray<keyof PageFields>) => {
      saver.mergeServerRecord(answer);
      setFields((current) => {
        const next = { ...current };
        for (const key of keys) (next as Record<string, unknown>)[key] = answer[key];
        return next;
      });
    },
    [saver],
  );

  // The enrichment watch, while the clip's details are being fetched.
  const enrichStatus = fields.source?.enrich_status;
  useEffect(() => {
    if (enrichStatus !== 'pending') return;
    return watchEnrichment({
      get: () => getNote(id),
      onFinished: (answer) => {
        setFields((current) => ({
          ...current,
          source: answer.source,
          attachments: answer.attachments,
          usages: answer.usages,
        }));
        if (answer.version > saver.getSnapshot().note.version) saver.mergeServerRecord(answer);
      },
    });
  }, [id, enrichStatus, watchRun, saver]);

  const back = onBack;

  const runStatus = async (
    target: NoteStatus,
    toastKey: 'note.action.archived' | 'note.action.unarchived' | 'note.action.trashed',
  ) => {
    setActionError(null);
    const previous = fields.status;
    const trash = target === 'trash';
    try {
      await saver.saveNow();
      const answer = await patchWithConflictRetry(saver.getSnapshot().note, () => ({
        status: target,
      }));
      adopt(answer, ['status', 'space_id', 'parent_id']);
      void refreshWorkspace();
      showToast({
        text: translate(toastKey),
        action: { label: translate('note.undo'), run: () => void undoStatus(previous) },
      });
      if (trash) back();
    } catch (error) {
      setActionError(
        translate(trash ? 'note.deleteFailed' : 'note.actionFailed', {
          error: errorMessage(error),
        }),
      );
    }
  };

  // Undo also works after the page is gone (trash leaves it at once).
  const undoStatus = async (status: NoteStatus) => {
    try {
      const base = mounted.current ? saver.getSnapshot().note : await getNote(id);
      const answer = await patchWithConflictRetry(base, () => ({ status }));
      if (mounted.current) adopt(answer, ['status', 'space_id', 'parent_id']);
      void refreshWorkspace();
    } catch (error) {
      showToast({
        tone: 'error',
        text: translate('note.undoFailed', { error: errorMessage(error) }),
      });
    }
  };

  const moveTo = async (space_id: string, parent_id: string | null) => {
    await saver.saveNow();
    const answer = await moveNote(id, { space_id, parent_id });
    adopt(answer, ['space_id', 'parent_id', 'status']);
    void refreshWorkspace();
    const name = spaces?.find((s) => s.id === space_id)?.name ?? translate('space.fallbackName');
    showToast({
      text: translate('note.filedTo', { name }),
      action: { label: translate('note.open'), run: () => navigate(`/space/${space_id}/${id}`) },
    });
  };

  const submitMove = async (place: { space_id: string | null; parent_id: string | null }) => {
    if (!place.space_id) return;
    setMoveBusy(true);
    setMoveError(null);
    try {
      await moveTo(place.space_id, place.parent_id);
      setMoveOpen(false);
    } catch (error) {
      setMoveError(errorMessage(error));
    } finally {
      setMoveBusy(false);
    }
  };

  const toggleBlog = async () => {
    setActionError(null);
    const visibility = fields.visibility === 'blog-candidate' ? 'private' : 'blog-candidate';
    try {
      await saver.saveNow();
      const answer = await patchWithConflictRetry(saver.getSnapshot().note, () => ({ visibility }));
      adopt(answer, ['visibility']);
    } catch (error) {
      setActionError(translate('note.action.updateFailed', { error: errorMessage(error) }));
    }
  };

  const uploadImage = async (file: File): Promise<string> => {
    const problem = checkImage(file);
    if (problem) throw new Error(problem);
    const attachment = await upload(file, file.name, id);
    if (attachment.state !== undefined && attachment.state !== 'ready') {
      setFields((current) =>
        current.attachments.some((a) => a.id === attachment.id)
          ? current
          : { ...current, attachments: [...current.attachments, attachment] },
      );
      throw new NoInlineImage();
    }
    saver.addAttachment(attachment);
    setFields((current) => ({ ...current, attachments: [...current.attachments, attachment] }));
    return displayUrl(attachment);
  };

  const uploadError = (problem: UploadProblem) => {
    if (problem.kind === 'noInline') {
      setActionError(translate('note.upload.noInline'));
      return;
    }
    const failed = translate('note.upload.failed', { error: problem.message });
    setActionError(problem.noInline ? `${failed} ${translate('note.upload.noInline')}` : failed);
  };

  const generation = st.generation;
  const generationRef = useRef(generation);
  generationRef.current = generation;
  const detachRef = useRef<(() => void) | null>(null);
  const [editor, setEditor] = useState<Editor | null>(null);
  const onReady = useCallback(
    (instance: Editor | null) => {
      // The engine reads the editor's Markdown in stored form; when the
      // editor goes away the detach takes its last Markdown into the cache.
      detachRef.current?.();
      detachRef.current = instance
        ? saver.attachEditor(generationRef.current, () =>
            storeAttachmentRefs(instance.getMarkdown(), displayMapRef.current),
          )
        : null;
      editorRef.current = instance;
      setEditor(instance);
    },
    [saver],
  );

  const titleChange = (event: ChangeEvent<HTMLTextAreaElement>) => {
    saver.setTitle(event.target.value.replace(/[\r\n]+/g, ''));
  };

  const inInbox = fields.status === 'inbox' || !fields.space_id;
  const space = fields.space_id ? spaces?.find((s) => s.id === fields.space_id) : undefined;
  const referenced = useMemo(() => referencedAttachmentIds(st.body), [st.body]);
  const loose = fields.attachments.filter((a: Attachment) => !referenced.has(a.id));
  const initialMarkdown = useMemo(
    () => resolveAttachmentRefs(st.body, displayMap),
    // Rebuilt only with a new editor generation.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [generation],
  );

  const saveIndicator = (() => {
    switch (st.saveState) {
      case 'dirty':
        return <span>{translate('note.save.dirty')}</span>;
      case 'saving':
        return (
          <>
            <LoaderCircle className="spin" aria-hidden="true" />
            <span>{translate('common.saving')}</span>
          </>
        );
      case 'saved':
        return (
          <>
            <Check aria-hidden="true" />
            <span>{translate('common.saved')}</span>
          </>
        );
      case 'error':
        return (
          <>
            <AlertTriangle aria-hidden="true" />
            <span>{translate('note.save.failed')}</span>
          </>
        );
      case 'conflict':
        return (
          <>
            <AlertTriangle aria-hidden="true" />
            <span>{translate('note.save.conflict')}</span>
          </>
        );
      default:
        return null;
    }
  })();

  return (
    <div className="note-page">
      <div className="note-bar">
        <BackButton label={backLabel} onBack={onBack} />
        <nav className="note-crumbs" aria-label={translate('note.crumbLabel')}>
          {space ? (
            <a href={routeHref(`/space/${space.id}`)}>{space.name}</a>
          ) : (
            <span>{translate(statusLabel(fields.status))}</span>
          )}
          {(trail ?? []).map((entry, index) => (
            <span key={index}>{entry}</span>
          ))}
          <strong>{st.title.trim() || translate('note.untitled')}</strong>
        </nav>
        <span className={`note-save note-save-${st.saveState}`} aria-live="polite">
          {saveIndicator}
        </span>
        {!isFolder && (
          <div className="note-actions">
            <button
              type="button"
              className="button button-primary"
              onClick={() => setMoveOpen(true)}
            >
              <FolderInput aria-hidden="true" />
              <span>
                {inInbox
                  ? translate(isNarrow() ? 'note.action.fileShort' : 'note.action.file')
                  : translate('note.action.move')}
              </span>
            </button>
            {fields.status === 'archived' ? (
              <button
                type="button"
                className="icon-button"
                title={translate('note.action.unarchive')}
                aria-label={translate('note.action.unarchive')}
                onClick={() => void runStatus(unarchiveStatus(fields), 'note.action.unarchived')}
              >
                <ArchiveRestore aria-hidden="true" />
              </button>
            ) : (
              <button
                type="button"
                className="icon-button"
                title={translate('note.action.archive')}
                aria-label={translate('note.action.archive')}
                onClick={() => void runStatus('archived', 'note.action.archived')}
              >
                <Archive aria-hidden="true" />
              </button>
            )}
            <Menu
              label={translate('note.action.more')}
              trigger={<Ellipsis aria-hidden="true" />}
              items={[
                {
                  label: translate('note.action.suggest'),
                  run: () => {
                    setSuggestOpen(true);
                    setSuggestRun((n) => n + 1);
                  },
                },
                {
                  label: translate(
                    fields.visibility === 'blog-candidate'
                      ? 'note.action.unmarkBlog'
                      : 'note.action.markBlog',
                  ),
                  run: () => void toggleBlog(),
                },
                {
                  label: translate('note.action.trash'),
                  danger: true,
                  run: () => void runStatus('trash', 'note.action.trashed'),
                },
              ]}
            />
          </div>
        )}
      </div>
      <div className="note-toolbar-host" ref={setToolbarHost} />
      <div className="note-scroll" ref={setScrollArea}>
        <article className="note-article">
          {st.saveState === 'error' && (
            <div className="note-banner note-banner-error" role="alert">
              <span>
                {translate(st.offline ? 'note.save.bannerKeptOffline' : 'note.save.bannerKept', {
                  error: st.errorText ?? translate('note.save.failed'),
                })}
              </span>
              <button type="button" className="button" onClick={() => void saver.saveNow()}>
                {translate('note.save.retry')}
              </button>
            </div>
          )}
          {actionError && (
            <div className="note-banner note-banner-error" role="alert">
              <span>{actionError}</span>
              <button
                type="button"
                className="icon-button icon-button-small"
                aria-label={translate('note.dismiss')}
                title={translate('note.dismiss')}
                onClick={() => setActionError(null)}
              >
                <X aria-hidden="true" />
              </button>
            </div>
          )}
          <TitleField
            value={st.title}
            readOnly={st.locked}
            onChange={titleChange}
            onEnter={() => editorRef.current?.commands.focus('start')}
          />
          <div className="note-meta">
            <span
              title={translate('note.meta.created', { time: formatTimestamp(note.created_at) })}
            >
              {translate('note.meta.updated', { time: formatRelativeTime(note.updated_at) })}
            </span>
            {!isFolder && outline && (
              <span>
                {translate('note.meta.chars', {
                  count: outline.chars,
                  n: formatNumber(outline.chars),
                })}
              </span>
            )}
            <span className="note-chip">{translate(kindLabel(note.kind))}</span>
            {fields.status !== 'filed' && (
              <span className="note-chip">{translate(statusLabel(fields.status))}</span>
            )}
            {fields.visibility === 'blog-candidate' && (
              <span className="note-chip">{translate('note.meta.blog')}</span>
            )}
            {!isFolder && (
              <div className="note-tags">
                <TagInput
                  tags={st.tags}
                  onChange={(tags) => saver.setTags(tags)}
                  compact
                  disabled={st.locked}
                />
              </div>
            )}
          </div>
          {suggestOpen && (
            <SuggestionsPanel
              noteId={id}
              run={suggestRun}
              spaces={spaces ?? []}
              onClose={() => setSuggestOpen(false)}
              onApply={async (suggestion) => {
                const change: { title?: string; tags?: string[] } = {};
                if (suggestion.title?.trim()) change.title = suggestion.title.trim();
                const tags = [...st.tags];
                for (const tag of suggestion.tags ?? []) if (!tags.includes(tag)) tags.push(tag);
                change.tags = tags;
                saver.applySuggestion(change);
                await saver.saveNow();
                if (suggestion.space_id) await moveTo(suggestion.space_id, null);
                setSuggestOpen(false);
                if (!suggestion.space_id) showToast({ text: translate('note.suggest.applied') });
              }}
            />
          )}
          {fields.source && showsSource(fields.source.app) && (
            <SourceCard
              note={{ ...note, ...fields, body_md: st.body }}
              canWrite
              onEnrichRequested={() => {
                setFields((current) =>
                  current.source
                    ? { ...current, source: { ...current.source, enrich_status: 'pending' } }
                    : current,
                );
                setWatchRun((n) => n + 1);
              }}
              onSourceSaved={(answer) => {
                setFields((current) => ({
                  ...current,
                  source: answer.source,
                  source_app: answer.source_app,
                  source_url: answer.source_url,
                }));
                if (answer.version > saver.getSnapshot().note.version)
                  saver.mergeServerRecord(answer);
                setWatchRun((n) => n + 1);
              }}
            />
          )}
          {isFolder ? (
            <p className="note-folder-hint">{translate('note.folderHint')}</p>
          ) : (
            <div className="note-body">
              <RichEditor
                key={generation}
                initialMarkdown={initialMarkdown}
                editable={!st.locked}
                toolbarHost={toolbarHost}
                onReady={onReady}
                onOutline={setOutline}
                onChange={() => saver.bodyChanged(generation)}
                onUploadImage={uploadImage}
                onUploadError={uploadError}
              />
            </div>
          )}
          {loose.length > 0 && (
            <section className="note-images">
              <h2>{translate('note.images', { count: loose.length })}</h2>
              <ImageGrid attachments={loose} />
            </section>
          )}
          {!isFolder && (
            <section className="note-usage">
              <h2>{translate('note.usage.title')}</h2>
              {fields.usages.length === 0 ? (
                <p className="note-muted">{translate('note.usage.empty')}</p>
              ) : (
                <ul>
                  {fields.usages.map((usage, index) => (
                    <li key={index}>
                      <span className="note-chip">{usage.project}</span>
                      <span>{usage.ref}</span>
                      <span className="note-muted">
                        {translate('note.usage.byAt', {
                          by: usage.by,
                          time: formatRelativeTime(usage.at),
                        })}
                      </span>
                    </li>
                  ))}
                </ul>
              )}
            </section>
          )}
        </article>
        {!isFolder && outline && (
          <TableOfContents headings={outline.headings} scrollArea={scrollArea} editor={editor} />
        )}
      </div>
      <MoveDialog
        open={moveOpen}
        title={translate(inInbox ? 'note.action.file' : 'note.move.toTitle')}
        initial={{ space_id: fields.space_id, parent_id: fields.parent_id }}
        excludeId={id}
        confirmLabel={translate(inInbox ? 'note.move.fileConfirm' : 'note.action.move')}
        busy={moveBusy}
        error={moveError}
        onSubmit={(place) => void submitMove(place)}
        onClose={() => {
          setMoveOpen(false);
          setMoveError(null);
        }}
      />
      <ConflictDialog saver={saver} />
    </div>
  );
}

function TitleField({
  value,
  readOnly,
  onChange,
  onEnter,
}: {
  value: string;
  readOnly: boolean;
  onChange: (event: ChangeEvent<HTMLTextAreaElement>) => void;
  onEnter: () => void;
}) {
  const ref = useRef<HTMLTextAreaElement>(null);
  useEffect(() => {
    const el = ref.current;
    if (!el) return;
    el.style.height = 'auto';
    el.style.height = `${el.scrollHeight}px`;
  }, [value]);
  return (
    <textarea
      ref={ref}
      className="note-title"
      rows={1}
      value={value}
      maxLength={TITLE_MAX}
      readOnly={readOnly}
      placeholder={translate('note.untitled')}
      aria-label={translate('note.titleLabel')}
      onChange={onChange}
      onKeyDown={(event) => {
        if (event.key === 'Enter' && !event.nativeEvent.isComposing) {
          event.preventDefault();
          onEnter();
        }
      }}
    />
  );
}
