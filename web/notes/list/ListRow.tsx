// One note summary in a list: optional selection box, then a link holding the
// kind icon, the title, a snippet or excerpt, thumbnails and the meta line.
import { useMemo, useRef, type MouseEvent } from 'react';
import type { NoteSummary } from '../../core/api';
import { routeHref } from '../../core/router';
import { formatNumber, formatRelativeTime, translate } from '../../i18n/core';
import { coarsePointer } from './coarsePointer';
import { KindIcon } from './KindIcon';
import { longPressHandlers } from './longPress';
import { RowThumbnails } from './RowThumbnails';
import { rowMeta, rowSecondLine } from './rowMeta';
import './list-row.css';

export interface ListRowProps {
  summary: NoteSummary;
  /** The route the row opens, e.g. "/inbox/abc". */
  to: string;
  active?: boolean;
  selectable?: boolean;
  selected?: boolean;
  /** Several rows are being chosen: on touch screens a tap toggles. */
  selectMode?: boolean;
  onSelect?: (selected: boolean) => void;
  showSnippet?: boolean;
  hideApp?: boolean;
}

export function ListRow(props: ListRowProps) {
  const { summary, to, active, selectable, selected = false, selectMode, onSelect } = props;
  const title = summary.title.trim() || translate('list.untitled');
  const second = rowSecondLine(summary, Boolean(props.showSnippet));
  const meta = rowMeta(summary, Boolean(props.hideApp));
  const toggle = () => onSelect?.(!selected);
  // One set of handlers for the row's life: a press that started before a
  // re-render must still be cancelled by the release after it. The latest
  // selection is read when the press completes.
  const latest = useRef({ onSelect, selected });
  latest.current = { onSelect, selected };
  const press = useMemo(
    () => longPressHandlers(() => latest.current.onSelect?.(!latest.current.selected)),
    [],
  );
  const touch = selectable ? press : undefined;

  const onClick = (event: MouseEvent) => {
    if (selectable && selectMode && coarsePointer()) {
      event.preventDefault();
      toggle();
    }
  };

  return (
    <div
      className="list-row"
      data-active={active ? 'true' : undefined}
      data-selected={selected ? 'true' : undefined}
      onContextMenu={selectable && coarsePointer() ? (e) => e.preventDefault() : undefined}
      {...touch}
    >
      {selectable && (
        <input
          type="checkbox"
          className="list-row-check"
          title={translate('list.select')}
          aria-label={translate('list.selectItem', { title })}
          checked={selected}
          onChange={(e) => onSelect?.(e.target.checked)}
        />
      )}
      <a
        className="list-row-link"
        href={routeHref(to)}
        aria-current={active ? 'page' : undefined}
        onClick={onClick}
        draggable={false}
      >
        <span className="list-row-head">
          <KindIcon kind={summary.kind} />
          <span className="list-row-title">{title}</span>
        </span>
        {second?.kind === 'snippet' && (
          <span className="list-row-text" dangerouslySetInnerHTML={{ __html: second.html }} />
        )}
        {second?.kind === 'excerpt' && <span className="list-row-text">{second.text}</span>}
        <RowThumbnails summary={summary} />
        <span className="list-row-meta">
          {meta.app && <span className="list-row-app">{meta.app}</span>}
          <time dateTime={summary.updated_at}>{formatRelativeTime(summary.updated_at)}</time>
          {meta.tags.map((tag) => (
            <span key={tag} className="list-row-tag">
              #{tag}
            </span>
          ))}
          {meta.moreTags > 0 && (
            <span
              className="list-row-tag"
              title={translate('list.moreTags', { count: meta.moreTags })}
            >
              +{formatNumber(meta.moreTags)}
            </span>
          )}
        </span>
      </a>
    </div>
  );
}
