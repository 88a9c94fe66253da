// Shared items waiting to be saved, oldest first, kept in local storage so
// that they survive a restart until they are saved or discarded.
import { pluginAvailable } from '../core/platform';
import { ShareReceiver } from '../core/plugins';
import { LOCAL_KEYS, localStore } from '../core/storage';
import { createStore, readOnly } from '../core/store';
import { newClientId } from './outbox/clientId';

export interface SharedFile {
  /** A temporary file of the native receiver. */
  path: string;
  name: string;
  mime: string;
  size?: number;
}

export interface SkippedFile {
  name: string;
  reason: string;
}

export interface PendingShare {
  text?: string;
  subject?: string;
  files: SharedFile[];
  skipped?: SkippedFile[];
  via?: unknown;
  /** Fixed on arrival; sent as `client_id`, so a repeated save makes no second note. */
  key: string;
  received_at: string;
}

export type IncomingShare = Omit<PendingShare, 'key' | 'received_at' | 'files'> & {
  files?: SharedFile[];
};

const str = (v: unknown) => (typeof v === 'string' ? v : undefined);

function parseFile(value: unknown): SharedFile | null {
  if (!value || typeof value !== 'object') return null;
  const f = value as Record<string, unknown>;
  if (typeof f.path !== 'string') return null;
  return {
    path: f.path,
    name: str(f.name) ?? '',
    mime: str(f.mime) ?? '',
    ...(typeof f.size === 'number' && f.size >= 0 ? { size: f.size } : {}),
  };
}

/** The stored list; anything unreadable counts as empty, a broken entry is left out. */
export function parsePendingShares(value: unknown): PendingShare[] {
  if (!Array.isArray(value)) return [];
  const shares: PendingShare[] = [];
  for (const entry of value as unknown[]) {
    if (!entry || typeof entry !== 'object') continue;
    const e = entry as Record<string, unknown>;
    if (typeof e.key !== 'string' || !e.key) continue;
    const files = Array.isArray(e.files) ? e.files.map(parseFile) : [];
    shares.push({
      key: e.key,
      received_at: str(e.received_at) ?? '',
      files: files.filter((f): f is SharedFile => f !== null),
      ...(str(e.text) !== undefined ? { text: str(e.text) } : {}),
      ...(str(e.subject) !== undefined ? { subject: str(e.subject) } : {}),
      ...(Array.isArray(e.skipped) ? { skipped: e.skipped as SkippedFile[] } : {}),
      ...(e.via !== undefined ? { via: e.via } : {}),
    });
  }
  return shares;
}

interface PendingState {
  count: number;
  items: readonly PendingShare[];
}

const toState = (items: readonly PendingShare[]): PendingState => ({ count: items.length, items });

const store = createStore<PendingState>(
  toState(parsePendingShares(localStore.getJson(LOCAL_KEYS.pendingShares))),
);

export const pendingShares = readOnly(store);

function save(items: readonly PendingShare[]): void {
  store.set(toState(items));
  localStore.setJson(LOCAL_KEYS.pendingShares, items);
}

export function addPendingShares(incoming: readonly IncomingShare[], now = new Date()): string[] {
  const added = incoming.map((item) => ({
    ...item,
    files: item.files ?? [],
    key: newClientId(),
    received_at: now.toISOString(),
  }));
  if (added.length > 0) save([...store.getSnapshot().items, ...added]);
  return added.map((a) => a.key);
}

export function removePendingShare(key: string): void {
  const items = store.getSnapshot().items;
  if (items.some((s) => s.key === key)) save(items.filter((s) => s.key !== key));
}

/** Re-reads the stored list (another tab or a test changed it). */
export function reloadPendingShares(): void {
  store.set(toState(parsePendingShares(localStore.getJson(LOCAL_KEYS.pendingShares))));
}

/** Tells the native receiver these temporary files are no longer needed; failures are ignored. */
export function releaseShareFiles(paths: readonly string[]): void {
  if (paths.length === 0 || !pluginAvailable('ShareReceiver')) return;
  ShareReceiver.release?.({ paths: [...paths] })?.catch(() => {});
}

/**
 * Starts the native share receiver. Only the mobile app has one; the desktop
 * shell and a browser take shares from the share screen's paste field, so
 * this does nothing there.
 */
export function startShareReceiver(onShared: () => void): void {
  void onShared;
}
