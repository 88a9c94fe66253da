// Browses the folder tree from the top, apart from the page: breadcrumbs and
// the subfolders of the browsed folder (never `excludeId`, so a folder cannot
// be moved into itself or below itself).
import { useCallback, useEffect, useRef, useState } from 'react';
import { ChevronRight, Folder } from 'lucide-react';
import { errorMessage, listFiles, type FileListing } from '../core/api';
import { translate } from '../i18n/core';
import { SkeletonLines } from '../notes/list/SkeletonLines';
import './folderBrowser.css';
import '../i18n/catalogue/later/files';

export interface BrowsedFolder {
  id: string | null;
  name: string;
  /** The listing has arrived for this folder. */
  ready: boolean;
  listing: FileListing | null;
}

export function useFolderBrowser(active: boolean) {
  const [folder, setFolder] = useState<string | null>(null);
  const [listing, setListing] = useState<FileListing | null>(null);
  const [error, setError] = useState<string | null>(null);
  const sequence = useRef(0);

  const load = useCallback(async (id: string | null) => {
    const mine = ++sequence.current;
    setError(null);
    setListing(null);
    try {
      const answer = await listFiles({ parent_id: id });
      if (mine === sequence.current) setListing(answer);
    } catch (failure) {
      if (mine === sequence.current) setError(errorMessage(failure));
    }
  }, []);

  useEffect(() => {
    if (!active) return;
    setFolder(null);
    void load(null);
  }, [active, load]);

  const browse = (id: string | null) => {
    setFolder(id);
    void load(id);
  };
  const ready = listing !== null && (listing.folder ?? null) === folder;
  const name = ready ? (listing.path.at(-1)?.name ?? translate('files.all')) : '';
  return { folder, listing, ready, name, error, browse, retry: () => void load(folder) };
}

export type FolderBrowserState = ReturnType<typeof useFolderBrowser>;

export function FolderBrowser({
  state,
  excludeId,
}: {
  state: FolderBrowserState;
  excludeId?: string | null;
}) {
  const { listing, ready, error, folder, browse } = state;
  const path = ready ? listing!.path : [];
  const folders = ready
    ? listing!.items.filter((i) => i.kind === 'folder' && i.id !== excludeId)
    : [];
  return (
    <div className="folder-browser">
      <nav className="folder-browser-crumbs" aria-label={translate('files.browser.label')}>
        <button
          type="button"
          className="button button-quiet"
          aria-current={folder === null ? 'location' : undefined}
          onClick={() => browse(null)}
        >
          {translate('files.all')}
        </button>
        {path.map((entry) => (
          <span key={entry.id} className="folder-browser-crumb">
            <ChevronRight size={14} aria-hidden="true" />
            <button
              type="button"
              className="button button-quiet"
              aria-current={entry.id === folder ? 'location' : undefined}
              onClick={() => browse(entry.id)}
            >
              {entry.name}
            </button>
          </span>
        ))}
      </nav>
      {error ? (
        <div className="list-error" role="alert">
          <p className="list-error-text">{error}</p>
          <button type="button" className="button" onClick={state.retry}>
            {translate('common.retry')}
          </button>
        </div>
      ) : !ready ? (
        <SkeletonLines widths={[60, 48, 54]} />
      ) : folders.length === 0 ? (
        <p className="files-hint">{translate('files.browser.noSubfolders')}</p>
      ) : (
        <ul className="folder-browser-list">
          {folders.map((f) => (
            <li key={f.id}>
              <button type="button" className="folder-browser-item" onClick={() => browse(f.id)}>
                <Folder size={18} aria-hidden="true" />
                {f.name}
              </button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
