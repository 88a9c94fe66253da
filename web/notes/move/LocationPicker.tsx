// A space select and, once a space is chosen, a folder select filled from the
// space's tree. Tree answers for an earlier choice are ignored.
import { useEffect, useId, useState } from 'react';
import { errorMessage, tree } from '../../core/api';
import { useStore } from '../../core/store';
import { translate } from '../../i18n/core';
import { workspace } from '../workspace';
import { folderOptions, INDENT, type FolderOption } from './folderOptions';
import type { Location } from './location';
import './move.css';

export interface LocationPickerProps {
  value: Location;
  onChange: (location: Location) => void;
  /** A node that, with everything below it, is not offered as a folder. */
  excludeId?: string | null;
  allowNone?: boolean;
  noneLabel?: string;
}

type Folders =
  | { state: 'loading' }
  | { state: 'ready'; options: FolderOption[] }
  | { state: 'failed'; error: string };

export function LocationPicker({
  value,
  onChange,
  excludeId,
  allowNone,
  noneLabel,
}: LocationPickerProps) {
  const { spaces } = useStore(workspace);
  const spaceId = value.space_id;
  const [folders, setFolders] = useState<Folders>({ state: 'loading' });
  const spaceField = useId();
  const folderField = useId();

  useEffect(() => {
    if (!spaceId) return;
    let current = true;
    setFolders({ state: 'loading' });
    tree(spaceId).then(
      (nodes) =>
        current && setFolders({ state: 'ready', options: folderOptions(nodes, excludeId) }),
      (error: unknown) => current && setFolders({ state: 'failed', error: errorMessage(error) }),
    );
    return () => {
      current = false;
    };
  }, [spaceId, excludeId]);

  const loading = folders.state === 'loading';
  const firstSpaceOption = allowNone
    ? (noneLabel ?? translate('space.picker.none'))
    : translate('space.picker.choose');

  return (
    <div className="location-picker">
      <div className="field">
        <label className="field-label" htmlFor={spaceField}>
          {translate('space.picker.space')}
        </label>
        <select
          id={spaceField}
          className="text-field"
          value={spaceId ?? ''}
          onChange={(e) => onChange({ space_id: e.target.value || null, parent_id: null })}
        >
          {(allowNone || !spaceId) && <option value="">{firstSpaceOption}</option>}
          {(spaces ?? []).map((space) => (
            <option key={space.id} value={space.id}>
              {space.name}
            </option>
          ))}
        </select>
        {spaces && spaces.length === 0 && (
          <p className="field-hint">{translate('space.picker.noSpaces')}</p>
        )}
      </div>
      {spaceId && (
        <div className="field">
          <label className="field-label" htmlFor={folderField}>
            {translate('space.picker.folder')}
          </label>
          <select
            id={folderField}
            className="text-field"
            value={loading ? '' : (value.parent_id ?? '')}
            disabled={loading}
            onChange={(e) => onChange({ space_id: spaceId, parent_id: e.target.value || null })}
          >
            <option value="">
              {loading ? translate('space.picker.loadingFolders') : translate('space.picker.root')}
            </option>
            {folders.state === 'ready' &&
              folders.options.map((folder) => (
                <option key={folder.id} value={folder.id}>
                  {INDENT.repeat(folder.depth) + (folder.title || translate('list.untitled'))}
                </option>
              ))}
          </select>
          {folders.state === 'failed' && (
            <p className="field-error" role="alert">
              {translate('space.picker.loadFailed', { error: folders.error })}
            </p>
          )}
        </div>
      )}
    </div>
  );
}
