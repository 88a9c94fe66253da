// A shared file handed to the upload queue stays with the native receiver
// until its upload is done; then its temporary copy is released.
import { uploads } from '../../files/upload/uploads';
import { releaseShareFiles } from '../pendingShares';

const waiting = new Map<string, string>();
let listening = false;

export function releaseWhenUploaded(keys: readonly string[], paths: readonly string[]): void {
  keys.forEach((key, i) => {
    const path = paths[i];
    if (path) waiting.set(key, path);
  });
  if (listening) return;
  listening = true;
  uploads.onUploaded((task) => {
    const path = waiting.get(task.key);
    if (path === undefined) return;
    waiting.delete(task.key);
    releaseShareFiles([path]);
  });
}
