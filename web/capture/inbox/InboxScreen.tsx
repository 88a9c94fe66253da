// The inbox ("#/inbox", "#/inbox/<id>", each with "?app=<key>"): captured
// notes grouped by source app, the source filter, the note beside the list,
// and batches that move, tag, archive or trash the chosen notes.
import { useEffect, useMemo, useRef, useState } from 'react';
import { Inbox, LoaderCircle } from 'lucide-react';
import type { NoteSummary } from '../../core/api';
import { navigate, routeHref } from '../../core/router';
import type { ScreenProps } from '../../core/sections';
import { useStore } from '../../core/store';
import { showToast } from '../../core/frame/toasts';
import { formatNumber, translate, type CatalogueKey } from '../../i18n/core';
import { sourceAppName } from '../../editor/source/sourceApps';
import { EmptyState } from '../../notes/list/EmptyState';
import { ListRow } from '../../notes/list/ListRow';
import { ListState } from '../../notes/list/ListState';
import { LoadMoreButton } from '../../notes/list/LoadMoreButton';
import { PaneHeader } from '../../notes/list/PaneHeader';
import { SplitView } from '../../notes/list/SplitView';
import { usePagedNotes } from '../../notes/list/usePagedNotes';
import type { Location } from '../../notes/move/location';
import { NotePage } from '../../notes/note/NotePage';
import { refreshWorkspace, workspace } from '../../notes/workspace';
import { archiveOne, moveOne, restoreOne, tagOne, trashOne } from './batchActions';
import { runBatch, type BatchAction } from './batchRunner';
import { BatchBar } from './BatchBar';
import { BatchDialogs, type OpenDialog } from './BatchDialogs';
import { FilterChips } from './FilterChips';
import {
  appFilter,
  filterChips,
  groupNotes,
  inboxPath,
  keepSelection,
  shownOrder,
  sourceCounts,
} from './inboxRules';
import './inbox.css';

const INBOX_FILTER = { status: 'inbox' } as const;

/** Rows that left the inbox elsewhere (the note page filed them) go at once. */
const stillInInbox = (items: NoteSummary[] | null) =>
  items ? items.filter((n) => n.status === 'inbox') : null;

export default function InboxScreen({ route }: ScreenProps) {
  const noteId = route.parts[1] ?? null;
  const app = appFilter(route.query);
  const all = usePagedNotes(INBOX_FILTER);
  const filtered = usePagedNotes(app ? { status: 'inbox', app } : null);
  const shownList = app ? filtered : all;
  const allItems = useMemo(() => stillInInbox(all.items), [all.items]);
  const shownItems = useMemo(() => stillInInbox(shownList.items), [shownList.items]);
  const { spaces } = useStore(workspace);

  const [selection, setSelection] = useState<Set<string>>(() => new Set());
  const [selectMode, setSelectMode] = useState(false);
  const [dialog, setDialog] = useState<OpenDialog>(null);
  const [progress, setProgress] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [chosenTags, setChosenTags] = useState<string[]>([]);
  // Notes the last batch failed on, kept for the retry even when the silent
  // reload after the batch did not bring their page back.
  const failedNotes = useRef(new Map<string, NoteSummary>());

  const groups = useMemo(() => groupNotes(shownItems ?? [], app), [shownItems, app]);
  const ordered = useMemo(() => shownOrder(groups), [groups]);
  const counts = useMemo(() => sourceCounts(allItems ?? []), [allItems]);
  const countText =
    allItems === null ? null : `${formatNumber(allItems.length)}${all.nextCursor ? '+' : ''}`;
  const chips = allItems === null && !app ? null : filterChips(counts, allItems?.length ?? 0, app);

  // A new filter starts with nothing chosen.
  useEffect(() => {
    setSelection(new Set());
    failedNotes.current.clear();
  }, [app]);

  // Ids that left the shown list drop out, except the failed ones.
  useEffect(() => {
    if (!shownItems) return;
    setSelection((current) => {
      const failed = new Set(failedNotes.current.keys());
      const next = keepSelection(current, shownItems, failed);
      return next.size === current.size ? current : next;
    });
  }, [shownItems]);

  const selecting = selectMode || selection.size > 0;
  const busy = progress !== null;

  const targets = (): NoteSummary[] => {
    const shownIds = new Set(ordered.map((n) => n.id));
    const chosen = ordered.filter((n) => selection.has(n.id));
    for (const [id, note] of failedNotes.current)
      if (selection.has(id) && !shownIds.has(id)) chosen.push(note);
    return chosen;
  };

  const batch = async (
    action: BatchAction,
    perform: (note: NoteSummary) => Promise<unknown>,
    notes: NoteSummary[] = targets(),
  ): Promise<boolean> => {
    if (busy || notes.length === 0) return false;
    setError(null);
    const result = await runBatch(action, notes, perform, setProgress);
    setProgress(null);
    void refreshWorkspace();
    if (result.report) {
      const failedIds = new Set(result.failed.map((f) => f.id));
      failedNotes.current = new Map(notes.filter((n) => failedIds.has(n.id)).map((n) => [n.id, n]));
      setError(result.report);
      setSelection(failedIds);
      return false;
    }
    failedNotes.current.clear();
    setSelection(new Set());
    setSelectMode(false);
    showToast({
      text: translate(`inbox.batch.done.${action}` as CatalogueKey, { count: notes.length }),
    });
    return true;
  };

  /** Archive and trash can be taken back: the same notes return to the inbox. */
  const undoable = (action: 'archive' | 'trash', notes: NoteSummary[]) => {
    showToast({
      text: translate(`inbox.batch.done.${action}`, { count: notes.length }),
      action: {
        label: translate('inbox.undo'),
        run: () => {
          void runBatch('restore', notes, restoreOne, () => {}).then((result) => {
            void refreshWorkspace();
            showToast(
              result.report
                ? { text: result.report, tone: 'error' }
                : { text: translate('inbox.batch.done.restore', { count: notes.length }) },
            );
          });
        },
      },
    });
  };

  const onMove = async (to: Location) => {
    if (!to.space_id) return;
    const spaceId = to.space_id;
    const name = spaces?.find((s) => s.id === spaceId)?.name ?? translate('inbox.defaultSpace');
    if (await batch('move', (note) => moveOne(note, to))) {
      setDialog(null);
      showToast({
        text: translate('inbox.movedTo', { name }),
        action: {
          label: translate('inbox.open'),
          run: () => navigate(`/space/${encodeURIComponent(spaceId)}`),
        },
      });
    }
  };

  const onTags = async () => {
    const chosen = chosenTags;
    if (chosen.length === 0) return;
    if (await batch('tags', (note) => tagOne(note, chosen))) {
      setDialog(null);
      setChosenTags([]);
    }
  };

  const onArchive = async () => {
    const notes = targets();
    if (await batch('archive', archiveOne, notes)) undoable('archive', notes);
  };

  const onTrash = async () => {
    const notes = targets();
    if (await batch('trash', trashOne, notes)) {
      setDialog(null);
      undoable('trash', notes);
    }
  };

  const toggle = (id: string, on: boolean) =>
    setSelection((current) => {
      const next = new Set(current);
      if (on) next.add(id);
      else next.delete(id);
      return next;
    });

  const exitSelecting = () => {
    setSelection(new Set());
    setSelectMode(false);
  };

  const hasNotes = (shownItems?.length ?? 0) > 0;
  const subtitle =
    allItems === null
      ? undefined
      : allItems.length > 0
        ? translate('inbox.sub.count', { n: countText ?? '' })
        : translate('inbox.sub.empty');

  const list = (
    <div className="inbox-list">
      <PaneHeader
        title={translate('inbox.title')}
        subtitle={subtitle}
        actions={
          <>
            {hasNotes && (
              <button
                type="button"
                className="button button-quiet"
                aria-pressed={selecting}
                onClick={() => (selecting ? exitSelecting() : setSelectMode(true))}
              >
                {translate(selecting ? 'inbox.select.exit' : 'inbox.select.enter')}
              </button>
            )}
            <a className="button" href={routeHref('/share')}>
              {translate('inbox.pasteLink')}
            </a>
          </>
        }
      />
      {chips && <FilterChips chips={chips} countText={countText} />}
      {hasNotes && (
        <BatchBar
          shown={ordered}
          selection={selection}
          selecting={selecting}
          busy={busy}
          onSelectAll={(on) => setSelection(on ? new Set(ordered.map((n) => n.id)) : new Set())}
          onMove={() => setDialog('move')}
          onTags={() => setDialog('tags')}
          onArchive={() => void onArchive()}
          onTrash={() => setDialog('trash')}
          onExit={exitSelecting}
        />
      )}
      <p className="inbox-progress" role="status" aria-live="polite">
        {progress && (
          <>
            <LoaderCircle size={14} className="spin" aria-hidden="true" />
            {progress}
          </>
        )}
      </p>
      {error && dialog === null && (
        <div className="status-box status-error inbox-error" role="alert">
          <p className="inbox-error-text">{error}</p>
          <button type="button" className="button" onClick={() => setError(null)}>
            {translate('inbox.gotIt')}
          </button>
        </div>
      )}
      {hasNotes ? (
        <>
          {groups.map((group) => (
            <section
              key={group.app}
              className="inbox-group"
              aria-label={group.heading ? undefined : sourceAppName(group.app)}
              aria-labelledby={group.heading ? `inbox-group-${group.app}` : undefined}
            >
              {group.heading && (
                <h2 className="inbox-group-heading" id={`inbox-group-${group.app}`}>
                  <span>{sourceAppName(group.app)}</span>
                  <span className="inbox-group-count">{formatNumber(group.notes.length)}</span>
                </h2>
              )}
              <div className="inbox-rows">
                {group.notes.map((note) => (
                  <ListRow
                    key={note.id}
                    summary={note}
                    to={inboxPath(note.id, app)}
                    active={note.id === noteId}
                    selectable
                    selected={selection.has(note.id)}
                    selectMode={selecting}
                    onSelect={(on) => toggle(note.id, on)}
                    hideApp
                  />
                ))}
              </div>
            </section>
          ))}
          {shownList.nextCursor && (
            <LoadMoreButton
              className="inbox-more"
              loading={shownList.loadingMore}
              onMore={shownList.loadMore}
            />
          )}
        </>
      ) : (
        <ListState
          error={shownList.error}
          onRetry={shownList.reload}
          loading={shownList.loading}
          empty={
            app ? (
              <EmptyState
                icon={<Inbox size={32} />}
                title={translate('inbox.empty.appTitle', { app: sourceAppName(app) })}
                description={translate('inbox.empty.appDesc')}
                actions={
                  <a className="button" href={routeHref('/inbox')}>
                    {translate('inbox.empty.allSources')}
                  </a>
                }
              />
            ) : (
              <EmptyState
                icon={<Inbox size={32} />}
                title={translate('inbox.empty.title')}
                description={translate('inbox.empty.desc')}
                actions={
                  <>
                    <a className="button button-primary" href={routeHref('/share')}>
                      {translate('inbox.pasteLink')}
                    </a>
                    <a className="link-button" href={routeHref('/memo')}>
                      {translate('inbox.empty.writeMemo')}
                    </a>
                  </>
                }
              />
            )
          }
        />
      )}
      <BatchDialogs
        open={dialog}
        count={targets().length}
        busy={busy}
        progress={progress}
        error={error}
        chosenTags={chosenTags}
        onChosenTags={setChosenTags}
        onMove={(to) => void onMove(to)}
        onTags={() => void onTags()}
        onTrash={() => void onTrash()}
        onClose={(clearError) => {
          if (busy) return;
          setDialog(null);
          if (clearError) setError(null);
        }}
      />
    </div>
  );

  return (
    <SplitView
      list={list}
      hasDetail={noteId !== null}
      listLabel={translate('inbox.listAria')}
      detailLabel={translate('inbox.detailAria')}
      detail={
        noteId && (
          <NotePage
            key={noteId}
            noteId={noteId}
            backLabel={translate('inbox.title')}
            onBack={() => navigate(inboxPath(null, app))}
          />
        )
      }
      emptyDetail={
        <EmptyState
          compact
          title={translate('inbox.detail.title')}
          description={translate('inbox.detail.desc')}
        />
      }
    />
  );
}
