// "#/share": the oldest pending share for review, or the paste field that
// makes one from a copied link or text.
import { useId, useState, type FormEvent } from 'react';
import { pluginAvailable } from '../../core/platform';
import { useStore } from '../../core/store';
import { translate } from '../../i18n/core';
import { PaneHeader } from '../../notes/list/PaneHeader';
import {
  addPendingShares,
  pendingShares,
  releaseShareFiles,
  removePendingShare,
} from '../pendingShares';
import { ShareReview } from './ShareReview';
import './share.css';
import '../../i18n/catalogue/later/capture-share';

function PasteForm() {
  const [text, setText] = useState('');
  const fieldId = useId();
  const trimmed = text.trim();
  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!trimmed) return;
    addPendingShares([{ text: trimmed }]);
    setText('');
  };
  return (
    <form className="share-form" onSubmit={submit}>
      <p className="share-lead">
        {translate(pluginAvailable('ShareReceiver') ? 'share.manual.native' : 'share.manual.web')}
      </p>
      <label className="field-label" htmlFor={fieldId}>
        {translate('share.manual.label')}
      </label>
      <textarea
        id={fieldId}
        className="text-field"
        rows={5}
        value={text}
        placeholder={translate('share.manual.placeholder')}
        onChange={(e) => setText(e.target.value)}
      />
      <div className="share-actions">
        <button type="submit" className="button button-primary" disabled={!trimmed}>
          {translate('share.manual.next')}
        </button>
      </div>
    </form>
  );
}

export default function ShareScreen() {
  const { items } = useStore(pendingShares);
  const current = items[0];
  return (
    <div className="share-screen">
      <PaneHeader
        title={translate('nav.share')}
        subtitle={
          items.length > 1
            ? translate('share.remaining', { count: items.length - 1 })
            : translate('share.sub')
        }
      />
      <div className="share-body">
        {current ? (
          <ShareReview
            key={current.key}
            share={current}
            onFinish={() => {
              releaseShareFiles(current.files.map((f) => f.path));
              removePendingShare(current.key);
            }}
            onSavedToFiles={() => removePendingShare(current.key)}
          />
        ) : (
          <PasteForm />
        )}
      </div>
    </div>
  );
}
