// Requests for the space dialogs (create, rename, delete) from the sidebar and
// other screens. The space screens own the dialogs and read this store.
import type { Space } from '../core/api';
import { createStore, readOnly } from '../core/store';

export type SpaceAction =
  { kind: 'create' } | { kind: 'rename'; space: Space } | { kind: 'delete'; space: Space };

const store = createStore<SpaceAction | null>(null);

export const spaceActionRequest = readOnly(store);

export function requestSpaceAction(action: SpaceAction): void {
  store.set(action);
}

export function clearSpaceAction(): void {
  store.set(null);
}
