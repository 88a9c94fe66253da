// Two panes: the list and the detail. From 1100 px both show (the list 320 px
// wide); below that one pane shows, the detail when there is one.
import type { ReactNode } from 'react';
import { translate } from '../../i18n/core';
import './split-view.css';

export interface SplitViewProps {
  list: ReactNode;
  detail: ReactNode;
  hasDetail: boolean;
  /** Shown in the detail pane when nothing is chosen (wide windows only). */
  emptyDetail?: ReactNode;
  /** Accessible names of the two panes. */
  listLabel?: string;
  detailLabel?: string;
}

export function SplitView({
  list,
  detail,
  hasDetail,
  emptyDetail,
  listLabel,
  detailLabel,
}: SplitViewProps) {
  return (
    <div className="split-view" data-has-detail={hasDetail ? 'true' : 'false'}>
      <section className="split-list" aria-label={listLabel}>
        {list}
      </section>
      <section className="split-detail" aria-label={detailLabel}>
        {hasDetail
          ? detail
          : (emptyDetail ?? <p className="split-empty">{translate('shell.split.empty')}</p>)}
      </section>
    </div>
  );
}
