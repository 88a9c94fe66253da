// One row of the file list: the open button (icon, name, meta line, import
// progress), "Import again" for a failed import, and the row menu.
import {
  Archive,
  File,
  FileAudio,
  FileImage,
  FileSpreadsheet,
  FileText,
  FileVideo,
  Folder,
  Loader2,
  Presentation,
  type LucideIcon,
} from 'lucide-react';
import type { FileItem } from '../core/api';
import { Menu, type MenuItem } from '../core/frame/Menu';
import { formatBytes, formatDateTime, formatRelativeTime, translate } from '../i18n/core';
import { fileKind, sourceHost, type FileKind } from './fileKind';
import '../i18n/catalogue/later/files';

const ICONS: Record<FileKind, LucideIcon> = {
  folder: Folder,
  image: FileImage,
  pdf: FileText,
  audio: FileAudio,
  video: FileVideo,
  archive: Archive,
  doc: FileText,
  sheet: FileSpreadsheet,
  slide: Presentation,
  text: FileText,
  other: File,
};

export interface FileActions {
  open(item: FileItem): void;
  preview(item: FileItem): void;
  download(item: FileItem): void;
  copyLink(item: FileItem): void;
  reimport(item: FileItem): void;
  rename(item: FileItem): void;
  move(item: FileItem): void;
  remove(item: FileItem): void;
}

export function rowLabel(item: FileItem): string {
  const name = item.name;
  if (item.kind === 'folder') return translate('files.row.openFolder', { name });
  if (item.status !== 'ready') return name;
  if (item.preview === 'pdf') return translate('files.row.open', { name });
  if (item.preview) return translate('files.row.preview', { name });
  return translate('files.row.download', { name });
}

function Meta({ item }: { item: FileItem }) {
  const host = sourceHost(item.source_url);
  if (item.kind === 'folder') {
    return <>{translate('files.row.folder', { time: formatRelativeTime(item.updated_at) })}</>;
  }
  if (item.status === 'importing') {
    const received = item.progress?.received ?? 0;
    let amount = '';
    if (received > 0) {
      amount = ` · ${formatBytes(received)}`;
      if (item.progress?.total) amount += ` / ${formatBytes(item.progress.total)}`;
    }
    return (
      <>
        <Loader2 size={12} aria-hidden="true" className="file-spin" />
        {host
          ? translate('files.row.importingFrom', { host })
          : translate('files.row.importingLink')}
        {amount}
      </>
    );
  }
  if (item.status === 'failed') {
    return (
      <span className="file-row-danger">
        {translate('files.row.importFailed', {
          error: item.error || translate('files.row.unknownReason'),
        })}
      </span>
    );
  }
  return (
    <>
      {formatBytes(item.size ?? 0)} ·{' '}
      <time dateTime={item.updated_at} title={formatDateTime(item.updated_at)}>
        {formatRelativeTime(item.updated_at)}
      </time>
      {host && <> · {translate('files.row.from', { host })}</>}
    </>
  );
}

export function FileRow({ item, actions }: { item: FileItem; actions: FileActions }) {
  const Icon = ICONS[fileKind(item)];
  const ready = item.kind === 'folder' || item.status === 'ready';
  const readyFile = item.kind === 'file' && item.status === 'ready';
  const importing = item.status === 'importing';
  const canReimport = item.status === 'failed' && Boolean(item.source_url);
  const total = item.progress?.total;
  const items: (MenuItem | false)[] = [
    readyFile &&
      Boolean(item.preview) && {
        label: translate('files.menu.preview'),
        run: () => actions.open(item),
      },
    readyFile && { label: translate('common.download'), run: () => actions.download(item) },
    readyFile && { label: translate('files.menu.copyLink'), run: () => actions.copyLink(item) },
    canReimport && { label: translate('files.menu.reimport'), run: () => actions.reimport(item) },
    !importing && { label: translate('files.menu.rename'), run: () => actions.rename(item) },
    !importing && { label: translate('files.menu.move'), run: () => actions.move(item) },
    {
      label: importing ? translate('files.menu.cancelImport') : translate('common.delete'),
      danger: true,
      run: () => actions.remove(item),
    },
  ];
  return (
    <li className="file-row">
      <Icon size={22} aria-hidden="true" className={`file-icon file-icon-${fileKind(item)}`} />
      <div className="file-row-text">
        {/* The button shows only the name (its label adds the action); it covers the row. */}
        <button
          type="button"
          className="file-row-open"
          disabled={!ready}
          aria-label={rowLabel(item)}
          title={item.name}
          onClick={() => actions.open(item)}
        >
          {item.name}
        </button>
        <span className="file-row-meta">
          <Meta item={item} />
        </span>
        {importing && total ? (
          <progress
            className="file-row-progress"
            max={1}
            value={Math.min(1, (item.progress?.received ?? 0) / total)}
            aria-label={translate('files.row.importProgress', { name: item.name })}
          />
        ) : null}
      </div>
      {canReimport && (
        <button
          type="button"
          className="button button-quiet file-row-reimport"
          onClick={() => actions.reimport(item)}
        >
          {translate('files.menu.reimport')}
        </button>
      )}
      <Menu label={translate('files.actionsOf', { name: item.name })} items={items} />
    </li>
  );
}
