// The outbox on the quick-note screen: the records waiting on this device, a
// button that sends them now, and for a refused record its reason with Retry
// and Discard. Records of another account say so and can be discarded.
import { RefreshCw, Trash2 } from 'lucide-react';
import { formatRelativeTime, translate } from '../../i18n/core';
import { useStore } from '../../core/store';
import { sendableWith } from './createOutbox';
import {
  currentAccount,
  discardOutboxRecord,
  flushMemoOutbox,
  outbox,
  retryOutboxRecord,
} from './outbox';
import { isRefused, type OutboxRecord } from './outboxRecord';
import { refusalMessage } from './refusalMessage';
import './outboxPanel.css';

function Row({ record }: { record: OutboxRecord }) {
  const refused = isRefused(record);
  const elsewhere = !refused && !sendableWith(record, currentAccount());
  const discard = (
    <button
      type="button"
      className="icon-button icon-button-small"
      aria-label={translate('memo.outbox.discard')}
      title={translate('memo.outbox.discard')}
      onClick={() => void discardOutboxRecord(record.client_id).catch(() => {})}
    >
      <Trash2 size={16} aria-hidden="true" />
    </button>
  );
  return (
    <li className="outbox-row">
      <div className="outbox-row-main">
        <p className="outbox-text">{record.payload.body_md}</p>
        <time className="outbox-time" dateTime={record.created_at}>
          {formatRelativeTime(record.created_at)}
        </time>
      </div>
      {refused && (
        <div className="outbox-row-note outbox-row-refused">
          <span>{translate('memo.outbox.rejected', { error: refusalMessage(record) })}</span>
          <button
            type="button"
            className="button button-quiet"
            onClick={() => void retryOutboxRecord(record.client_id).catch(() => {})}
          >
            {translate('memo.outbox.retry')}
          </button>
          {discard}
        </div>
      )}
      {elsewhere && (
        <div className="outbox-row-note">
          <span>{translate('memo.outbox.otherAccount')}</span>
          {discard}
        </div>
      )}
    </li>
  );
}

export function OutboxPanel() {
  const { items, syncing } = useStore(outbox);
  if (items.length === 0) return null;
  return (
    <section className="outbox-panel" aria-label={translate('memo.outbox.aria')}>
      <header className="outbox-head">
        <div>
          <h2 className="outbox-count">
            {translate('memo.outbox.count', { count: items.length })}
          </h2>
          <p className="outbox-status" aria-live="polite">
            {translate(syncing ? 'memo.outbox.uploading' : 'memo.outbox.stored')}
          </p>
        </div>
        <button
          type="button"
          className="button"
          disabled={syncing}
          onClick={() => void flushMemoOutbox().catch(() => {})}
        >
          <RefreshCw size={16} aria-hidden="true" className={syncing ? 'spin' : undefined} />
          {translate(syncing ? 'memo.outbox.uploadingShort' : 'memo.outbox.retryNow')}
        </button>
      </header>
      <ul className="outbox-list">
        {items.map((record) => (
          <Row key={record.client_id} record={record} />
        ))}
      </ul>
    </section>
  );
}
