// The queue's unfinished tasks, whatever folder they go to: progress, retry,
// cancel and remove.
import { RotateCcw, X } from 'lucide-react';
import { useStore } from '../../core/store';
import { formatBytes, translate } from '../../i18n/core';
import { uploads } from './uploads';
import type { UploadTask } from './uploadQueue';
import '../../i18n/catalogue/later/files';

function fraction(task: UploadTask): number {
  if (task.size === 0) return task.state === 'uploading' ? 0 : 1;
  return Math.min(1, task.sent / task.size);
}

function head(active: number, failed: number): string {
  if (active > 0 && failed > 0)
    return translate('files.upload.activeAndFailed', { active, failed });
  if (active > 0) return translate('files.upload.active', { count: active });
  return translate('files.upload.failedCount', { count: failed });
}

function TaskRow({ task }: { task: UploadTask }) {
  const failed = task.state === 'failed';
  const xLabel = failed
    ? translate('files.upload.removeName', { name: task.name })
    : translate('files.upload.cancelName', { name: task.name });
  return (
    <li className="upload-task" data-state={task.state}>
      <div className="upload-task-text">
        <span className="upload-task-name" title={task.name}>
          {task.name}
        </span>
        <span className="upload-task-meta">
          {task.state === 'queued' && translate('files.upload.queued')}
          {task.state === 'uploading' && `${formatBytes(task.sent)} / ${formatBytes(task.size)}`}
          {failed && <span className="file-row-danger">{task.error}</span>}
          <span className="upload-task-target"> → {task.folderName}</span>
        </span>
        {task.state === 'uploading' && (
          <progress
            className="upload-task-progress"
            max={1}
            value={fraction(task)}
            aria-label={translate('files.upload.progress', { name: task.name })}
          />
        )}
      </div>
      {failed && (
        <button
          type="button"
          className="button button-quiet"
          onClick={() => uploads.retry(task.key)}
        >
          <RotateCcw size={14} aria-hidden="true" />
          {translate('common.retry')}
        </button>
      )}
      <button
        type="button"
        className="icon-button icon-button-small"
        aria-label={xLabel}
        title={failed ? translate('files.upload.remove') : translate('files.upload.cancel')}
        onClick={() => uploads.remove(task.key)}
      >
        <X size={16} aria-hidden="true" />
      </button>
    </li>
  );
}

export function UploadPanel() {
  const tasks = useStore(uploads.tasks).filter((t) => t.state !== 'done');
  if (tasks.length === 0) return null;
  const failed = tasks.filter((t) => t.state === 'failed').length;
  const active = tasks.length - failed;
  return (
    <section className="upload-panel" aria-label={translate('files.upload.label')}>
      <div className="upload-panel-head">
        <p className="upload-panel-title" aria-live="polite">
          {head(active, failed)}
        </p>
        {active === 0 && (
          <button type="button" className="button button-quiet" onClick={() => uploads.clear()}>
            {translate('files.upload.clear')}
          </button>
        )}
      </div>
      <ul className="upload-tasks">
        {tasks.map((task) => (
          <TaskRow key={task.key} task={task} />
        ))}
      </ul>
    </section>
  );
}
