// The bar above the rows: the select-all box, the hint or the count of
// chosen notes, and the four batch actions.
import { useEffect, useRef } from 'react';
import { Trash2 } from 'lucide-react';
import type { NoteSummary } from '../../core/api';
import { translate } from '../../i18n/core';
import { selectAllState } from './inboxRules';

export interface BatchBarProps {
  shown: readonly NoteSummary[];
  selection: ReadonlySet<string>;
  selecting: boolean;
  busy: boolean;
  onSelectAll: (on: boolean) => void;
  onMove: () => void;
  onTags: () => void;
  onArchive: () => void;
  onTrash: () => void;
  onExit: () => void;
}

export function BatchBar(props: BatchBarProps) {
  const { shown, selection, selecting, busy } = props;
  const state = selectAllState(shown, selection);
  const box = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (box.current) box.current.indeterminate = state === 'some';
  }, [state]);
  const count = selection.size;
  return (
    <div className="inbox-batch" data-selecting={selecting ? 'true' : undefined}>
      <label className="inbox-select-all">
        <input
          ref={box}
          type="checkbox"
          checked={state === 'all'}
          onChange={(e) => props.onSelectAll(e.target.checked)}
        />
        <span className="sr-only">{translate('inbox.selectAll')}</span>
      </label>
      {count === 0 ? (
        <span className="inbox-batch-hint">
          {translate(selecting ? 'inbox.batch.hintSelecting' : 'inbox.batch.hint')}
        </span>
      ) : (
        <>
          <span className="inbox-batch-count">{translate('inbox.batch.selected', { count })}</span>
          <span className="inbox-batch-actions">
            <button
              type="button"
              className="button button-primary"
              disabled={busy}
              onClick={props.onMove}
            >
              {translate('inbox.batch.move')}
            </button>
            <button type="button" className="button" disabled={busy} onClick={props.onTags}>
              {translate('inbox.batch.tags')}
            </button>
            <button
              type="button"
              className="button"
              disabled={busy}
              aria-label={translate('inbox.batch.archiveAria')}
              onClick={props.onArchive}
            >
              {translate('inbox.batch.archive')}
            </button>
            <button
              type="button"
              className="icon-button"
              disabled={busy}
              aria-label={translate('inbox.batch.trashAria')}
              title={translate('inbox.batch.trashAria')}
              onClick={props.onTrash}
            >
              <Trash2 size={16} aria-hidden="true" />
            </button>
          </span>
        </>
      )}
      {selecting && (
        <button
          type="button"
          className="button button-quiet inbox-batch-exit"
          onClick={props.onExit}
        >
          {translate('inbox.select.exit')}
        </button>
      )}
    </div>
  );
}
