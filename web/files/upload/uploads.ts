// The one upload queue of the page, sending through the real upload request.
import { createUploadQueue } from './uploadQueue';
import { sendUpload } from './uploadRequest';

export const uploads = createUploadQueue(sendUpload);

/** Sign-out and a 401: waiting uploads must not start under no or another account. */
export function dropUploads(): void {
  uploads.drop();
}
