// The real services behind a share's save.
import { Capacitor } from '@capacitor/core';
import { moveNote, share } from '../../core/api';
import { upload } from '../../core/api/attachments';
import { deviceName, isNative } from '../../core/platform';
import { patchWithConflictRetry } from '../../notes/saving/patchWithConflictRetry';
import { refreshWorkspace, workspace } from '../../notes/workspace';
import type { SharedFile } from '../pendingShares';
import type { SaveDeps } from './saveShare';

/** The bytes of a file the native receiver left, through the bridge's address. */
export async function readSharedFile(file: SharedFile): Promise<Blob> {
  // Without the mobile bridge the path is no address at all: fetching it would
  // read whatever page the server answers with.
  if (!isNative()) throw new Error('no share receiver');
  const response = await fetch(Capacitor.convertFileSrc(file.path));
  if (!response.ok) throw new Error(`read ${response.status}`);
  return response.blob();
}

export const shareDeps: SaveDeps = {
  share,
  patch: (note, build) => patchWithConflictRetry(note, build),
  move: (id, location) => moveNote(id, location),
  async uploadImage(image, index, noteId) {
    const blob = await readSharedFile(image);
    await upload(blob, image.name || `image-${index}`, noteId);
  },
  refresh: refreshWorkspace,
  spaceName: (id) => workspace.getSnapshot().spaces?.find((s) => s.id === id)?.name,
  device: deviceName,
  now: () => new Date(),
};
