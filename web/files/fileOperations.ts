// File actions that are more than one request or touch the clipboard.
import { deleteFile, importFile, patchFile, type FileItem } from '../core/api';
import { webAddress } from './openAddress';

/**
 * "Import again" for a failed import: a new import of the same link into the
 * same folder under the old name, then the failed record goes.
 */
export async function reimport(item: FileItem): Promise<void> {
  const fresh = await importFile({
    url: item.source_url,
    parent_id: item.parent_id,
    name: item.name,
  });
  await deleteFile(item.id);
  if (fresh.name !== item.name) {
    // The server made the name unique while the old record still stood.
    await patchFile(fresh.id, { name: item.name }).catch(() => {});
  }
}

/** Writes the absolute download address; answers false when it could not. */
export async function copyDownloadLink(item: FileItem): Promise<boolean> {
  const address = item.download_url ? webAddress(item.download_url) : null;
  if (!address) return false;
  try {
    await navigator.clipboard.writeText(address);
    return true;
  } catch {
    return false;
  }
}
