// Smart suggestions: the server's classification of the note (a space, a
// title, tags, with its reason), applied with one button. A server without a
// classifier answers 501, which is a state of its own, not a failure.
import { useEffect, useState } from 'react';
import { LoaderCircle, X } from 'lucide-react';
import {
  ApiError,
  classify,
  errorMessage,
  type ClassifySuggestion,
  type Space,
} from '../../core/api';
import { translate } from '../../i18n/core';

export interface SuggestionsPanelProps {
  noteId: string;
  /** Changes each time suggestions are asked for. */
  run: number;
  spaces: readonly Space[];
  onClose: () => void;
  onApply: (suggestion: ClassifySuggestion) => Promise<void>;
}

type Ask =
  | { state: 'loading' }
  | { state: 'notConfigured' }
  | { state: 'failed'; error: string }
  | { state: 'ready'; suggestions: ClassifySuggestion[] };

export function SuggestionsPanel({ noteId, run, spaces, onClose, onApply }: SuggestionsPanelProps) {
  const [ask, setAsk] = useState<Ask>({ state: 'loading' });
  const [retry, setRetry] = useState(0);
  const [applying, setApplying] = useState<number | null>(null);

  useEffect(() => {
    let live = true;
    setAsk({ state: 'loading' });
    classify(noteId).then(
      (answer) => live && setAsk({ state: 'ready', suggestions: answer?.suggestions ?? [] }),
      (error: unknown) => {
        if (!live) return;
        if (error instanceof ApiError && error.status === 501) setAsk({ state: 'notConfigured' });
        else setAsk({ state: 'failed', error: errorMessage(error) });
      },
    );
    return () => {
      live = false;
    };
  }, [noteId, run, retry]);

  const apply = async (suggestion: ClassifySuggestion, index: number) => {
    setApplying(index);
    try {
      await onApply(suggestion);
    } catch (error) {
      setAsk({ state: 'failed', error: errorMessage(error) });
    } finally {
      setApplying(null);
    }
  };

  const spaceName = (id: string) =>
    spaces.find((s) => s.id === id)?.name ?? translate('note.suggest.unknownSpace');

  return (
    <section className="note-suggest" aria-label={translate('note.action.suggest')}>
      <header className="note-suggest-head">
        <h2>{translate('note.action.suggest')}</h2>
        <button
          type="button"
          className="icon-button icon-button-small"
          aria-label={translate('note.suggest.hide')}
          title={translate('note.suggest.hide')}
          onClick={onClose}
        >
          <X aria-hidden="true" />
        </button>
      </header>
      {ask.state === 'loading' && (
        <p className="note-muted" role="status">
          <LoaderCircle className="spin" aria-hidden="true" /> {translate('note.suggest.loading')}
        </p>
      )}
      {ask.state === 'notConfigured' && (
        <p className="note-muted">{translate('note.suggest.notConfigured')}</p>
      )}
      {ask.state === 'failed' && (
        <div className="note-suggest-failed" role="alert">
          <span>{translate('note.suggest.failed', { error: ask.error })}</span>
          <button type="button" className="button" onClick={() => setRetry((n) => n + 1)}>
            {translate('common.retry')}
          </button>
        </div>
      )}
      {ask.state === 'ready' && ask.suggestions.length === 0 && (
        <p className="note-muted">{translate('note.suggest.empty')}</p>
      )}
      {ask.state === 'ready' &&
        ask.suggestions.map((suggestion, index) => (
          <div className="note-suggestion" key={index}>
            {suggestion.space_id && (
              <p>{translate('note.suggest.fileTo', { name: spaceName(suggestion.space_id) })}</p>
            )}
            {suggestion.title && (
              <p>{translate('note.suggest.retitle', { title: suggestion.title })}</p>
            )}
            {suggestion.tags?.length > 0 && (
              <p className="note-suggestion-tags">
                {suggestion.tags.map((tag) => (
                  <span key={tag} className="note-chip">
                    {tag}
                  </span>
                ))}
              </p>
            )}
            {suggestion.reason && <p className="note-muted">{suggestion.reason}</p>}
            <button
              type="button"
              className="button"
              disabled={applying !== null}
              onClick={() => void apply(suggestion, index)}
            >
              {translate(applying === index ? 'note.suggest.applying' : 'note.suggest.apply')}
            </button>
          </div>
        ))}
    </section>
  );
}
