// Runs one inbox action over the chosen notes strictly one after another (a
// batch never has two requests in flight) and sums up what failed.
import { errorMessage } from '../../core/api';
import { translate, type CatalogueKey } from '../../i18n/core';

export type BatchAction = 'move' | 'tags' | 'archive' | 'trash' | 'restore';

export interface BatchTarget {
  id: string;
  title: string;
}

export interface BatchFailure {
  id: string;
  /** `inbox.batch.failedItem` for this note. */
  line: string;
}

export interface BatchResult {
  ok: number;
  failed: BatchFailure[];
  /** Null when every note succeeded, else the report shown to the user. */
  report: string | null;
}

/** The report of a batch with failures: the count line and at most three notes. */
export function batchReport(action: BatchAction, ok: number, failed: readonly BatchFailure[]) {
  const head = translate(`inbox.batch.partial.${action}` as CatalogueKey, {
    ok,
    failed: failed.length,
  });
  return [head, ...failed.slice(0, 3).map((f) => f.line)].join('\n');
}

export async function runBatch<T extends BatchTarget>(
  action: BatchAction,
  targets: readonly T[],
  perform: (target: T) => Promise<unknown>,
  onProgress: (text: string) => void,
): Promise<BatchResult> {
  const failed: BatchFailure[] = [];
  let ok = 0;
  for (let i = 0; i < targets.length; i++) {
    const target = targets[i] as T;
    onProgress(
      translate(`inbox.batch.progress.${action}` as CatalogueKey, {
        done: i + 1,
        total: targets.length,
      }),
    );
    try {
      await perform(target);
      ok++;
    } catch (error) {
      failed.push({
        id: target.id,
        line: translate('inbox.batch.failedItem', {
          title: target.title.trim() || translate('list.untitled'),
          error: errorMessage(error),
        }),
      });
    }
  }
  return { ok, failed, report: failed.length ? batchReport(action, ok, failed) : null };
}
