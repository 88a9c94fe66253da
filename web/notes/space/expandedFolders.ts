// The open folders of every space tree, one set kept in local storage under
// `note.expanded` (a JSON array of ids). Read once when a space view opens,
// written after every change, never pruned.
import { LOCAL_KEYS, localStore } from '../../core/storage';

export function readExpanded(): Set<string> {
  const value = localStore.getJson(LOCAL_KEYS.expanded);
  if (!Array.isArray(value)) return new Set();
  return new Set(value.filter((id): id is string => typeof id === 'string'));
}

export function writeExpanded(ids: ReadonlySet<string>): void {
  localStore.setJson(LOCAL_KEYS.expanded, [...ids]);
}

/** The set with `ids` added, or the same set when all are in it already. */
export function withExpanded(
  set: ReadonlySet<string>,
  ids: readonly string[],
): ReadonlySet<string> {
  if (ids.every((id) => set.has(id))) return set;
  return new Set([...set, ...ids]);
}
