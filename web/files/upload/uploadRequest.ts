// The raw upload of one file: the bytes as the request body, so that large
// files need no form copy and the progress follows the bytes sent.
import { ApiError, NetworkError, type FileItem } from '../../core/api';
import { forceSignOut } from '../../core/api/client';
import { apiErrorFrom } from '../../core/api/errors';
import { fileUploadHeaders, fileUploadUrl } from '../../core/api/files';
import { translate } from '../../i18n/core';
import type { RunningUpload, UploadOutcome, UploadTask } from './uploadQueue';

function parse(text: string): { json: boolean; value: unknown } {
  if (!text) return { json: false, value: null };
  try {
    return { json: true, value: JSON.parse(text) };
  } catch {
    return { json: false, value: text };
  }
}

/** What an answer means for the task; a 401 also ends the session. */
export function uploadOutcome(status: number, text: string): UploadOutcome {
  const body = parse(text);
  if (status >= 200 && status <= 299) {
    const record = body.json && body.value && typeof body.value === 'object' ? body.value : null;
    return { kind: 'done', result: record as FileItem | null };
  }
  if (status === 413 && !body.json) {
    // A proxy's limit in front of the server: its page says nothing useful.
    return {
      kind: 'failed',
      error: new ApiError(413, 'file_too_large', translate('files.upload.tooLargeProxy'), null),
    };
  }
  return { kind: 'failed', error: apiErrorFrom(status, body.value) };
}

export function sendUpload(task: UploadTask, onProgress: (sent: number) => void): RunningUpload {
  const xhr = new XMLHttpRequest();
  const outcome = new Promise<UploadOutcome>((resolve) => {
    xhr.open('POST', fileUploadUrl(task.name, task.folderId));
    for (const [name, value] of Object.entries(fileUploadHeaders())) {
      xhr.setRequestHeader(name, value);
    }
    xhr.upload.onprogress = (event) => onProgress(event.loaded);
    xhr.onload = () => {
      const result = uploadOutcome(xhr.status, xhr.responseText);
      if (xhr.status === 401) forceSignOut();
      resolve(result);
    };
    xhr.onerror = () => resolve({ kind: 'failed', error: new NetworkError() });
    xhr.onabort = () => resolve({ kind: 'aborted' });
    xhr.send(task.file);
  });
  return { outcome, abort: () => xhr.abort() };
}
