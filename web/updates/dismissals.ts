// A dismissed update notice stays dismissed on this device for that version;
// a newer version shows again.
import { localStore, updateDismissedKey } from '../core/storage';

export function dismissUpdate(version: string): void {
  localStore.set(updateDismissedKey(version), '1');
}

export function isUpdateDismissed(version: string): boolean {
  return localStore.get(updateDismissedKey(version)) !== null;
}
