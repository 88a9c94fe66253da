// The space actions: create, rename and delete a space, each through its own
// dialog. One controller per screen that offers them; the dialogs come back
// as `dialogs` for the screen to render.
import { createElement, useCallback, useState, type ReactNode } from 'react';
import {
  ApiError,
  createSpace,
  deleteSpace,
  errorMessage,
  patchSpace,
  type Space,
} from '../../core/api';
import { showToast } from '../../core/frame/toasts';
import { currentRoute, navigate } from '../../core/router';
import { translate } from '../../i18n/core';
import type { SpaceAction } from '../spaceActions';
import { loadSpaces } from '../workspace';
import { SpaceDialogs, type SpaceActionState } from './SpaceDialogs';

export interface SpaceActions {
  create: () => void;
  rename: (space: Space) => void;
  remove: (space: Space) => void;
  /** Opens the dialog of any action. */
  start: (action: SpaceAction) => void;
  dialogs: ReactNode;
}

const CLOSED: SpaceActionState = { dialog: null, busy: false, error: null };

/** The message a failed action shows in its dialog. */
export function spaceActionError(action: SpaceAction['kind'], error: unknown): string {
  if (action === 'delete' && error instanceof ApiError && error.status === 409) {
    return translate('space.deleteNotEmpty');
  }
  return errorMessage(error);
}

export function useSpaceActions(): SpaceActions {
  const [state, setState] = useState<SpaceActionState>(CLOSED);

  const start = useCallback((action: SpaceAction) => {
    setState({ dialog: action, busy: false, error: null });
  }, []);
  const close = useCallback(() => setState(CLOSED), []);

  const run = async (action: SpaceAction, work: () => Promise<void>) => {
    setState({ dialog: action, busy: true, error: null });
    try {
      await work();
      setState(CLOSED);
    } catch (error) {
      setState({ dialog: action, busy: false, error: spaceActionError(action.kind, error) });
    }
  };

  const submitName = (name: string) => {
    const action = state.dialog;
    if (!action || state.busy) return;
    if (action.kind === 'create') {
      void run(action, async () => {
        const space = await createSpace(name);
        await loadSpaces();
        navigate(`/space/${encodeURIComponent(space.id)}`);
      });
    } else if (action.kind === 'rename') {
      void run(action, async () => {
        await patchSpace(action.space.id, name);
        await loadSpaces();
      });
    }
  };

  const confirmDelete = () => {
    const action = state.dialog;
    if (action?.kind !== 'delete' || state.busy) return;
    const { space } = action;
    void run(action, async () => {
      await deleteSpace(space.id);
      await loadSpaces();
      const [section, id] = currentRoute().parts;
      if (section === 'space' && id === space.id) navigate('/spaces');
      showToast({ text: translate('space.deleted', { name: space.name }) });
    });
  };

  return {
    create: () => start({ kind: 'create' }),
    rename: (space) => start({ kind: 'rename', space }),
    remove: (space) => start({ kind: 'delete', space }),
    start,
    dialogs: createElement(SpaceDialogs, {
      state,
      onSubmitName: submitName,
      onConfirmDelete: confirmDelete,
      onClose: close,
    }),
  };
}
