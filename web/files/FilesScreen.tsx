// The file store ("#/files", "#/files/<folder>", "#/files?q="): folders and
// files with breadcrumbs, name search, uploads, imports and the item actions.
import { useEffect, useRef, useState, type DragEvent, type FormEvent } from 'react';
import { FolderOpen, FolderPlus, Link2, Search, Upload, X } from 'lucide-react';
import { createFolder, deleteFile, errorMessage, patchFile, type FileItem } from '../core/api';
import { ConfirmDialog } from '../core/frame/ConfirmDialog';
import { PromptDialog } from '../core/frame/PromptDialog';
import { showToast } from '../core/frame/toasts';
import { navigate, routeHref, type ScreenProps } from '../core/router';
import { formatBytes, translate } from '../i18n/core';
import { EmptyState } from '../notes/list/EmptyState';
import { ListState } from '../notes/list/ListState';
import { PaneHeader } from '../notes/list/PaneHeader';
import { StorageMeter } from '../settings/storage/StorageMeter';
import { FileRow, type FileActions } from './FileRow';
import { copyDownloadLink, reimport } from './fileOperations';
import { MoveFileDialog } from './MoveFileDialog';
import { openAddress } from './openAddress';
import { PreviewDialog } from './PreviewDialog';
import { ImportDialog } from './upload/ImportDialog';
import { UploadPanel } from './upload/UploadPanel';
import { uploads } from './upload/uploads';
import { useFileListing } from './useFileListing';
import './files.css';
import '../i18n/catalogue/later/files';

type Open =
  | { kind: 'none' }
  | { kind: 'newFolder' }
  | { kind: 'import' }
  | { kind: 'rename' | 'delete' | 'move' | 'preview'; item: FileItem };

const NONE: Open = { kind: 'none' };

async function openOrWarn(url: string | undefined, newWindow = false) {
  if (!url || !(await openAddress(url, { newWindow }))) {
    showToast({ text: translate('files.badAddress'), tone: 'error' });
  }
}

export default function FilesScreen({ route }: ScreenProps) {
  const q = (route.query.get('q') ?? '').trim();
  const folder = q ? null : (route.parts[1] ?? null);
  const { listing, error, reload } = useFileListing(folder, q);
  const [search, setSearch] = useState(q);
  const [open, setOpen] = useState<Open>(NONE);
  const [busy, setBusy] = useState(false);
  const [dialogError, setDialogError] = useState<string | null>(null);
  const [dragOver, setDragOver] = useState(false);
  const picker = useRef<HTMLInputElement>(null);

  useEffect(() => setSearch(q), [q]);
  useEffect(() => uploads.onUploaded(() => void reload()), [reload]);

  const folderName = q
    ? translate('files.all')
    : (listing?.path.at(-1)?.name ?? translate('files.all'));
  const targetFolder = q ? null : folder;

  const addFiles = (files: File[]) => {
    if (files.length === 0) return;
    const max = listing?.usage.max_file_bytes;
    const fitting = max ? files.filter((f) => f.size <= max) : files;
    const refused = files.length - fitting.length;
    if (refused > 0 && max) {
      showToast({
        text: translate('files.tooBig', { count: refused, max: formatBytes(max) }),
        tone: 'error',
      });
    }
    uploads.add(fitting, targetFolder, folderName);
  };

  const closeDialog = () => {
    if (busy) return;
    setDialogError(null);
    setOpen(NONE);
  };
  const run = async (work: () => Promise<void>) => {
    setBusy(true);
    setDialogError(null);
    try {
      await work();
      setBusy(false);
      setOpen(NONE);
      void reload();
    } catch (failure) {
      setBusy(false);
      setDialogError(errorMessage(failure));
    }
  };

  const actions: FileActions = {
    open(item) {
      if (item.kind === 'folder') return navigate(`/files/${encodeURIComponent(item.id)}`);
      if (item.status !== 'ready') return;
      if (item.preview === 'pdf' && item.inline_url) return void openOrWarn(item.inline_url, true);
      if (item.preview && item.preview !== 'pdf') return setOpen({ kind: 'preview', item });
      void openOrWarn(item.download_url);
    },
    preview: (item) => actions.open(item),
    download: (item) => void openOrWarn(item.download_url),
    copyLink(item) {
      void copyDownloadLink(item).then((ok) =>
        showToast(
          ok
            ? { text: translate('files.copiedLink') }
            : { text: translate('files.copyFailed'), tone: 'error' },
        ),
      );
    },
    reimport(item) {
      reimport(item).then(
        () => void reload(),
        (failure: unknown) => showToast({ text: errorMessage(failure), tone: 'error' }),
      );
    },
    rename: (item) => setOpen({ kind: 'rename', item }),
    move: (item) => setOpen({ kind: 'move', item }),
    remove: (item) => setOpen({ kind: 'delete', item }),
  };

  const submitSearch = (event: FormEvent) => {
    event.preventDefault();
    applySearch(search);
  };
  const applySearch = (text: string) => {
    const trimmed = text.trim();
    if (trimmed) navigate(`/files?q=${encodeURIComponent(trimmed)}`, true);
    else navigate(folder ? `/files/${encodeURIComponent(folder)}` : '/files', true);
  };

  const hasFiles = (event: DragEvent) => event.dataTransfer.types.includes('Files');
  const onDragOver = (event: DragEvent) => {
    if (!hasFiles(event)) return;
    event.preventDefault();
    setDragOver(true);
  };
  const onDragLeave = (event: DragEvent) => {
    const next = event.relatedTarget as Node | null;
    if (!next || !event.currentTarget.contains(next)) setDragOver(false);
  };
  const onDrop = (event: DragEvent) => {
    if (!hasFiles(event)) return;
    event.preventDefault();
    setDragOver(false);
    addFiles([...event.dataTransfer.files]);
  };

  const pick = () => picker.current?.click();
  const rename = open.kind === 'rename' ? open.item : null;
  const doomed = open.kind === 'delete' ? open.item : null;
  const doomedImporting = doomed?.status === 'importing';
  const items = listing?.items ?? [];

  return (
    <div
      className="files-screen"
      onDragOver={onDragOver}
      onDragEnter={onDragOver}
      onDragLeave={onDragLeave}
      onDrop={onDrop}
    >
      <PaneHeader
        title={translate('files.title')}
        subtitle={
          listing
            ? translate('files.sub', {
                used: formatBytes(listing.usage.used_bytes),
                quota: formatBytes(listing.usage.quota_bytes),
                count: listing.usage.count,
              })
            : undefined
        }
        actions={
          <>
            <button type="button" className="button" onClick={() => setOpen({ kind: 'import' })}>
              <Link2 size={16} aria-hidden="true" />
              <span className="wide-only">{translate('files.import')}</span>
              <span className="narrow-only">{translate('files.importShort')}</span>
            </button>
            <button
              type="button"
              className="button"
              disabled={Boolean(q)}
              title={q ? translate('files.newFolderNoSearch') : undefined}
              onClick={() => setOpen({ kind: 'newFolder' })}
            >
              <FolderPlus size={16} aria-hidden="true" />
              <span className="wide-only">{translate('files.newFolder')}</span>
              <span className="narrow-only">{translate('files.newFolderShort')}</span>
            </button>
            <button type="button" className="button button-primary" onClick={pick}>
              <Upload size={16} aria-hidden="true" />
              {translate('files.upload')}
            </button>
          </>
        }
      />
      <input
        ref={picker}
        type="file"
        multiple
        hidden
        data-testid="file-picker"
        onChange={(event) => {
          addFiles([...(event.target.files ?? [])]);
          event.target.value = '';
        }}
      />
      <div className="files-bar">
        <nav className="files-crumbs" aria-label={translate('files.crumbs')}>
          {q ? (
            <span aria-current="page">{translate('files.searchCrumb', { q })}</span>
          ) : (
            <>
              <a href={routeHref('/files')} aria-current={folder ? undefined : 'page'}>
                {translate('files.all')}
              </a>
              {(listing?.path ?? []).map((entry, i, all) => (
                <span key={entry.id}>
                  <span aria-hidden="true"> / </span>
                  <a
                    href={routeHref(`/files/${encodeURIComponent(entry.id)}`)}
                    aria-current={i === all.length - 1 ? 'page' : undefined}
                  >
                    {entry.name}
                  </a>
                </span>
              ))}
            </>
          )}
        </nav>
        <form className="files-search" role="search" onSubmit={submitSearch}>
          <Search size={16} aria-hidden="true" />
          <input
            type="search"
            className="text-field"
            value={search}
            placeholder={translate('files.searchPlaceholder')}
            aria-label={translate('files.searchPlaceholder')}
            enterKeyHint="search"
            onChange={(e) => setSearch(e.target.value)}
          />
          {q && (
            <button
              type="button"
              className="icon-button icon-button-small"
              aria-label={translate('files.clearSearch')}
              title={translate('files.clearSearch')}
              onClick={() => applySearch('')}
            >
              <X size={16} aria-hidden="true" />
            </button>
          )}
        </form>
      </div>
      <UploadPanel />
      {!listing || items.length === 0 ? (
        <ListState
          error={error}
          onRetry={() => void reload()}
          loading={!listing && !error}
          empty={
            q ? (
              <EmptyState
                icon={<Search size={32} />}
                title={translate('files.noMatch', { q })}
                actions={
                  <button type="button" className="button" onClick={() => applySearch('')}>
                    {translate('files.clearSearch')}
                  </button>
                }
              />
            ) : (
              <EmptyState
                icon={<FolderOpen size={32} />}
                title={translate(folder ? 'files.emptyFolder' : 'files.empty')}
                description={translate('files.emptyDesc')}
                actions={
                  <>
                    <button type="button" className="button button-primary" onClick={pick}>
                      {translate('files.uploadFiles')}
                    </button>
                    <button
                      type="button"
                      className="button"
                      onClick={() => setOpen({ kind: 'import' })}
                    >
                      {translate('files.import')}
                    </button>
                  </>
                }
              />
            )
          }
        />
      ) : (
        <ul className="file-list" aria-label={q ? translate('files.results') : folderName}>
          {items.map((item) => (
            <FileRow key={item.id} item={item} actions={actions} />
          ))}
        </ul>
      )}
      {listing && (
        <footer className="files-foot">
          <StorageMeter usage={listing.usage} kind="files" />
          <p className="files-hint">
            {translate('files.footHint', { max: formatBytes(listing.usage.max_file_bytes ?? 0) })}
          </p>
        </footer>
      )}
      {dragOver && (
        <div className="files-drop" aria-hidden="true">
          <p>{translate('files.dropTo', { name: folderName })}</p>
        </div>
      )}

      <PromptDialog
        open={open.kind === 'newFolder'}
        title={translate('files.newFolder')}
        label={translate('files.nameLabel')}
        placeholder={translate('files.newFolderPlaceholder')}
        confirmLabel={translate('files.create')}
        busy={busy}
        error={dialogError}
        onClose={closeDialog}
        onSubmit={(name) => void run(async () => void (await createFolder(name, targetFolder)))}
      />
      <PromptDialog
        open={rename !== null}
        title={translate(rename?.kind === 'folder' ? 'files.renameFolder' : 'files.renameFile')}
        label={translate('files.nameLabel')}
        initialValue={rename?.name ?? ''}
        confirmLabel={translate('common.save')}
        busy={busy}
        error={dialogError}
        onClose={closeDialog}
        onSubmit={(name) =>
          rename &&
          void run(async () => {
            const answer = await patchFile(rename.id, { name });
            if (answer.name !== name) {
              showToast({ text: translate('files.renamedDup', { name: answer.name }) });
            }
          })
        }
      />
      <ConfirmDialog
        open={doomed !== null}
        danger
        title={translate(
          doomed?.kind === 'folder'
            ? 'files.delete.folderTitle'
            : doomedImporting
              ? 'files.menu.cancelImport'
              : 'files.delete.fileTitle',
        )}
        message={translate(
          doomed?.kind === 'folder'
            ? 'files.delete.folderMsg'
            : doomedImporting
              ? 'files.delete.importMsg'
              : 'files.delete.fileMsg',
          { name: doomed?.name ?? '' },
        )}
        confirmLabel={translate(doomedImporting ? 'files.menu.cancelImport' : 'common.delete')}
        busy={busy}
        error={dialogError}
        onClose={closeDialog}
        onConfirm={() => doomed && void run(async () => void (await deleteFile(doomed.id)))}
      />
      <ImportDialog
        open={open.kind === 'import'}
        folderId={targetFolder}
        folderName={folderName}
        onClose={() => setOpen(NONE)}
        onStarted={() => void reload()}
      />
      <MoveFileDialog
        item={open.kind === 'move' ? open.item : null}
        onClose={() => setOpen(NONE)}
        onMoved={() => void reload()}
      />
      <PreviewDialog
        item={open.kind === 'preview' ? open.item : null}
        onClose={() => setOpen(NONE)}
        onDownload={(item) => void openOrWarn(item.download_url)}
      />
    </div>
  );
}
