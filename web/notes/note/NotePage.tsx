// The note page's outer frame: loads the note and shows the editing page, a
// placeholder while loading, or the failure. It is also the detail pane of
// the inbox, search, tag and space screens. The editing page (with the
// editor and the highlighter) is a chunk of its own, loaded on first use.
import { lazy, Suspense, useEffect, useState } from 'react';
import { ApiError, errorMessage, getNote, type Note } from '../../core/api';
import { translate } from '../../i18n/core';
import { whenSaved } from '../saving/saveChains';
import { BackButton, type NotePageProps } from './BackButton';
import './note-page.css';

export type { NotePageProps };

const NoteEditingPage = lazy(() => import('./NoteEditingPage'));

type Load =
  { state: 'loading' } | { state: 'failed'; error: unknown } | { state: 'ready'; note: Note };

function Placeholder({ backLabel, onBack }: Pick<NotePageProps, 'backLabel' | 'onBack'>) {
  return (
    <div className="note-page">
      <div className="note-bar">
        <BackButton label={backLabel} onBack={onBack} />
        <span className="note-skeleton note-skeleton-short" />
      </div>
      <div className="note-scroll">
        <article className="note-article" aria-busy="true" aria-label={translate('common.loading')}>
          <span className="note-skeleton note-skeleton-title" />
          <span className="note-skeleton note-skeleton-meta" />
          <span className="note-skeleton" />
          <span className="note-skeleton" />
          <span className="note-skeleton" />
          <span className="note-skeleton note-skeleton-short" />
        </article>
      </div>
    </div>
  );
}

export function NotePage(props: NotePageProps) {
  const { noteId, backLabel, onBack } = props;
  const [load, setLoad] = useState<Load>({ state: 'loading' });
  const [attempt, setAttempt] = useState(0);

  useEffect(() => {
    let live = true;
    setLoad({ state: 'loading' });
    // A note reopened while its last save still runs is read after that save.
    whenSaved(noteId)
      .then(() => getNote(noteId))
      .then(
        (note) => live && setLoad({ state: 'ready', note }),
        (error: unknown) => live && setLoad({ state: 'failed', error }),
      );
    return () => {
      live = false;
    };
  }, [noteId, attempt]);

  if (load.state === 'loading') return <Placeholder backLabel={backLabel} onBack={onBack} />;
  if (load.state === 'failed') {
    const notFound = load.error instanceof ApiError && load.error.status === 404;
    return (
      <div className="note-page">
        <div className="note-bar">
          <BackButton label={backLabel} onBack={onBack} />
        </div>
        <div className="note-scroll">
          <div className="status-box status-error note-load-error" role="alert">
            <div className="status-content">
              <p className="status-title">
                {translate(notFound ? 'note.load.notFoundTitle' : 'note.load.failedTitle')}
              </p>
              <p>{notFound ? translate('note.load.notFoundDesc') : errorMessage(load.error)}</p>
              {!notFound && (
                <div className="status-actions">
                  <button type="button" className="button" onClick={() => setAttempt((n) => n + 1)}>
                    {translate('common.retry')}
                  </button>
                </div>
              )}
            </div>
          </div>
        </div>
      </div>
    );
  }
  return (
    <Suspense fallback={<Placeholder backLabel={backLabel} onBack={onBack} />}>
      <NoteEditingPage key={load.note.id} {...props} note={load.note} />
    </Suspense>
  );
}
