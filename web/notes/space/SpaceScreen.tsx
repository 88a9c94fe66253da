// The space view ("#/space/{id}[/{noteId}]", "?view=gallery"): the doc tree in
// the list pane, the open note or the gallery beside it.
import { useEffect, useMemo, useState } from 'react';
import { FilePlus, FolderPlus, Images, Link as LinkIcon, X } from 'lucide-react';
import type { Note, TreeNode } from '../../core/api';
import { Menu } from '../../core/frame/Menu';
import { showToast } from '../../core/frame/toasts';
import { navigate, routeHref } from '../../core/router';
import type { ScreenProps } from '../../core/sections';
import { useStore } from '../../core/store';
import { LinkCaptureDialog } from '../../editor/source/LinkCaptureDialog';
import { translate } from '../../i18n/core';
import { EmptyState } from '../list/EmptyState';
import { ListState } from '../list/ListState';
import { PaneHeader } from '../list/PaneHeader';
import { SplitView } from '../list/SplitView';
import { NotePage } from '../note/NotePage';
import { subscribeNoteChanges } from '../noteChanges';
import { spaceMenuItems } from '../spaces/spaceMenuItems';
import { loadSpaces, refreshWorkspace, workspace } from '../workspace';
import { DocTree, type RowAction } from './DocTree';
import { GalleryPane } from './GalleryPane';
import { createSpaceTree } from './spaceTree';
import { TreeDialogs, type NodeDialog } from './TreeDialogs';
import { countNotes, dropTarget, filterTree, findNode, locate, type DropZone } from './treeRules';
import './space-view.css';
import '../../i18n/catalogue/later/space-view';

interface LinkTarget {
  parentId: string | null;
  folderTitle: string | null;
}

export default function SpaceScreen({ route }: ScreenProps) {
  const spaceId = route.parts[1] ?? '';
  const noteId = route.parts[2] ?? null;
  const showGallery = !noteId && route.query.get('view') === 'gallery';
  const { spaces, rev } = useStore(workspace);
  const space = spaces?.find((s) => s.id === spaceId) ?? null;

  // The frame rebuilds this screen when the space changes, so one tree per mount.
  const tree = useMemo(() => createSpaceTree(spaceId), [spaceId]);
  const state = useStore(tree);
  const [filter, setFilter] = useState('');
  const [dialog, setDialog] = useState<NodeDialog | null>(null);
  const [link, setLink] = useState<LinkTarget | null>(null);
  const [firstRev] = useState(rev);
  // The list may predate a space made on another device: ask the server once
  // more before calling the space missing.
  const missing = spaces !== null && !space;
  const [recheckedFor, setRecheckedFor] = useState<string | null>(null);
  useEffect(() => {
    if (!missing || recheckedFor === spaceId) return;
    let live = true;
    void loadSpaces().finally(() => {
      if (live) setRecheckedFor(spaceId);
    });
    return () => {
      live = false;
    };
  }, [missing, spaceId, recheckedFor]);

  useEffect(() => {
    tree.load();
    const stop = subscribeNoteChanges((summary) => tree.retitle(summary.id, summary.title));
    return () => {
      stop();
      tree.dispose();
    };
  }, [tree]);

  useEffect(() => {
    if (rev !== firstRev) tree.load(true);
  }, [rev, firstRev, tree]);

  // The open note's ancestor folders open by themselves.
  useEffect(() => {
    if (!state.tree || !noteId) return;
    const spot = locate(state.tree, noteId);
    if (spot) tree.expand(spot.ancestors.map((a) => a.id));
  }, [state.tree, noteId, tree]);

  const spacePath = `/space/${encodeURIComponent(spaceId)}`;
  const backToSpace = () => navigate(spacePath);

  if (missing && recheckedFor === spaceId) {
    return (
      <EmptyState
        title={translate('space.notFound.title')}
        description={translate('space.notFound.desc')}
        actions={
          <a className="button" href={routeHref('/spaces')}>
            {translate('space.viewAll')}
          </a>
        }
      />
    );
  }

  const name = space?.name ?? translate('space.fallbackName');
  const query = filter.trim();
  const filtering = query.length > 0;
  const shown = state.tree ? filterTree(state.tree, query) : null;
  const desc = space?.description?.trim() ?? '';
  const count = state.tree ? countNotes(state.tree) : 0;
  const subtitle = state.tree
    ? desc
      ? translate('space.descNoteCount', { desc, count })
      : translate('space.noteCount', { count })
    : desc;

  const newIn = (kind: 'doc' | 'folder', parentId: string | null) =>
    setDialog({ type: 'create', kind, parentId });
  const addLinkIn = (folder: TreeNode | null) =>
    setLink({
      parentId: folder?.id ?? null,
      folderTitle: folder ? folder.title.trim() || translate('note.untitled') : null,
    });

  const onAction = (action: RowAction, node: TreeNode) => {
    if (action === 'newDoc') newIn('doc', node.id);
    else if (action === 'newFolder') newIn('folder', node.id);
    else if (action === 'addLink') addLinkIn(node);
    else if (action === 'up' || action === 'down')
      void tree.step(node.id, action === 'up' ? -1 : 1);
    else setDialog({ type: action, node });
  };

  const onDrop = (draggedId: string, targetId: string | null, zone: DropZone) => {
    if (!state.tree || filtering) return;
    const target = dropTarget(state.tree, draggedId, targetId, zone);
    if (target) void tree.place(draggedId, target.parentId, target.index);
  };

  const onLinkSaved = (note: Note) => {
    const parentId = link?.parentId ?? null;
    setLink(null);
    if (parentId) tree.expand([parentId]);
    void refreshWorkspace();
    tree.load(true);
    // Move first: a toast shown before the route changes would be hidden by it.
    navigate(`${spacePath}/${encodeURIComponent(note.id)}`);
    showToast({ text: translate('space.linkAdded') });
  };

  const trail =
    state.tree && noteId ? (locate(state.tree, noteId)?.ancestors ?? []).map((a) => a.title) : [];
  const detail = noteId ? (
    <NotePage
      key={noteId}
      noteId={noteId}
      onBack={backToSpace}
      backLabel={space?.name ?? translate('space.tree.label')}
      trail={trail}
    />
  ) : showGallery ? (
    <GalleryPane spaceId={spaceId} spaceName={name} onBack={backToSpace} />
  ) : null;

  const empty = (
    <EmptyState
      title={translate('space.tree.emptyTitle')}
      description={translate('space.tree.emptyDesc')}
      actions={
        <>
          <button
            type="button"
            className="button button-primary"
            onClick={() => newIn('doc', null)}
          >
            {translate('space.newDoc')}
          </button>
          <button type="button" className="button" onClick={() => addLinkIn(null)}>
            {translate('space.addLink')}
          </button>
        </>
      }
    />
  );

  const list = (
    <div className="space-pane">
      <PaneHeader
        title={name}
        subtitle={subtitle || undefined}
        actions={
          space && <Menu label={translate('space.menuLabel')} items={spaceMenuItems(space)} />
        }
      />
      <div className="space-tools">
        <button type="button" className="button button-quiet" onClick={() => newIn('doc', null)}>
          <FilePlus size={16} aria-hidden="true" />
          {translate('space.newDoc')}
        </button>
        <button type="button" className="button button-quiet" onClick={() => newIn('folder', null)}>
          <FolderPlus size={16} aria-hidden="true" />
          {translate('space.newFolder')}
        </button>
        <button
          type="button"
          className="button button-quiet"
          title={translate('space.addLinkHint')}
          onClick={() => addLinkIn(null)}
        >
          <LinkIcon size={16} aria-hidden="true" />
          {translate('space.addLink')}
        </button>
        <a
          className="button button-quiet"
          href={routeHref(`${spacePath}?view=gallery`)}
          title={translate('space.galleryHint')}
          aria-current={showGallery ? 'page' : undefined}
        >
          <Images size={16} aria-hidden="true" />
          {translate('gallery.title')}
        </a>
      </div>
      {state.tree && state.tree.length > 0 && (
        <div className="space-filter">
          <label className="sr-only" htmlFor="space-filter">
            {translate('space.filter')}
          </label>
          <input
            id="space-filter"
            className="text-field"
            type="search"
            placeholder={translate('space.filter')}
            value={filter}
            onChange={(e) => setFilter(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === 'Escape' && filter) {
                e.preventDefault();
                e.stopPropagation();
                setFilter('');
              }
            }}
          />
          {filter && (
            <button
              type="button"
              className="icon-button"
              aria-label={translate('space.clearFilter')}
              onClick={() => setFilter('')}
            >
              <X size={16} aria-hidden="true" />
            </button>
          )}
        </div>
      )}
      {state.moveError && (
        <div className="space-banner" role="alert">
          <p>{state.moveError}</p>
          <button
            type="button"
            className="button button-quiet"
            onClick={() => tree.dismissMoveError()}
          >
            {translate('space.dismiss')}
          </button>
        </div>
      )}
      {!state.tree || state.tree.length === 0 ? (
        <ListState
          error={state.error}
          onRetry={() => tree.load()}
          loading={!state.tree}
          empty={empty}
        />
      ) : shown && shown.length === 0 ? (
        <p className="space-no-match">{translate('space.tree.noMatch', { q: query })}</p>
      ) : (
        <DocTree
          spaceId={spaceId}
          nodes={shown ?? []}
          expanded={state.expanded}
          openId={noteId}
          filtering={filtering}
          locked={state.placing}
          onToggle={(id) => tree.toggle(id)}
          onAction={onAction}
          onDrop={onDrop}
        />
      )}
      {state.tree && state.tree.length > 0 && (
        <p className="space-foot">
          {translate(filtering ? 'space.tree.noDragWhileFilter' : 'space.tree.dragHint')}
        </p>
      )}
    </div>
  );

  const linkFolder = link?.parentId ? findNode(state.tree ?? [], link.parentId) : null;
  return (
    <>
      <SplitView
        list={list}
        detail={detail}
        hasDetail={Boolean(noteId) || showGallery}
        listLabel={name}
        emptyDetail={
          <EmptyState
            compact
            title={translate('space.pick.title')}
            description={translate('space.pick.desc')}
          />
        }
      />
      <TreeDialogs
        spaceId={spaceId}
        spaces={spaces}
        tree={tree}
        openId={noteId}
        dialog={dialog}
        onClose={() => setDialog(null)}
      />
      <LinkCaptureDialog
        open={link !== null}
        where={
          link?.folderTitle ? `${name} / ${linkFolder?.title.trim() || link.folderTitle}` : name
        }
        place={{ space_id: spaceId, parent_id: link?.parentId ?? null }}
        onClose={() => setLink(null)}
        onSaved={onLinkSaved}
      />
    </>
  );
}
