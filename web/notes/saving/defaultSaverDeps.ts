// The saving engine wired to the real page: the Server API, the memo outbox,
// toasts, the router and the session of the moment.
import { createNote, getNote, patchNote } from '../../core/api';
import { showToast } from '../../core/frame/toasts';
import { navigate } from '../../core/router';
import { newClientId } from '../../capture/outbox/clientId';
import { addToOutbox, currentAccount, flushMemoOutbox } from '../../capture/outbox/outbox';
import { refreshWorkspace } from '../workspace';
import type { NoteSaverDeps } from './saveTypes';

export function defaultSaverDeps(): NoteSaverDeps {
  return {
    patch: (id, patch, options) => patchNote(id, patch, options),
    get: getNote,
    create: createNote,
    async rescue(record) {
      await addToOutbox(record);
      void flushMemoOutbox().catch(() => {});
    },
    newClientId,
    now: () => new Date(),
    owner: currentAccount,
    published: () => {},
    refreshWorkspace: () => void refreshWorkspace(),
    toast: showToast,
    navigate: (path) => navigate(path),
    listen: true,
  };
}
