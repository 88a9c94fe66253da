// The conflict dialog: the page's version beside the server's, and the three
// ways out. It cannot be dismissed; the choice decides what is kept.
import { Dialog } from '../../core/frame/Dialog';
import { useStore } from '../../core/store';
import { resolveAttachmentRefs } from '../../editor/render/attachmentRefs';
import { MarkdownView } from '../../editor/render/MarkdownView';
import { formatTimestamp, translate } from '../../i18n/core';
import { titleToSend } from './notePatch';
import type { CatalogueKey } from '../../i18n/core';
import type { ConflictChoice, NoteSaver } from './saveTypes';
import './conflictDialog.css';

const CHOICES: { choice: ConflictChoice; label: CatalogueKey; primary?: boolean }[] = [
  { choice: 'useServer', label: 'note.conflict.useServer' },
  { choice: 'keepBoth', label: 'note.conflict.keepBoth' },
  { choice: 'keepMine', label: 'note.conflict.keepMine', primary: true },
];

function Version({ label, title, body }: { label: string; title: string; body: string }) {
  return (
    <section className="conflict-version" aria-label={label}>
      <h3 className="conflict-label">{label}</h3>
      <p className="conflict-title">{title}</p>
      <MarkdownView className="conflict-body" markdown={body} />
    </section>
  );
}

export function ConflictDialog({ saver }: { saver: NoteSaver }) {
  const state = useStore(saver);
  const conflict = state.conflict;
  const untitled = translate('note.untitled');
  const busy = conflict?.busy ?? false;
  return (
    <Dialog
      open={conflict !== null}
      required
      wide
      title={translate('note.conflict.title')}
      onClose={() => {}}
      footer={
        <div className="conflict-choices">
          {CHOICES.map(({ choice, label, primary }) => (
            <button
              key={choice}
              type="button"
              className={primary ? 'button button-primary' : 'button'}
              disabled={busy}
              onClick={() => void saver.resolveConflict(choice)}
            >
              {translate(label)}
            </button>
          ))}
        </div>
      }
    >
      {conflict && (
        <>
          <p className="dialog-message">
            {translate('note.conflict.message', {
              time: formatTimestamp(conflict.server.updated_at),
            })}
          </p>
          {conflict.error && (
            <p className="conflict-error" role="alert">
              {conflict.error}
            </p>
          )}
          <div className="conflict-versions">
            <Version
              label={translate('note.conflict.mine')}
              title={titleToSend(state.title, untitled)}
              body={resolveAttachmentRefs(state.body, state.attachments)}
            />
            <Version
              label={translate('note.conflict.server')}
              title={conflict.server.title || untitled}
              body={resolveAttachmentRefs(conflict.server.body_md, state.attachments)}
            />
          </div>
        </>
      )}
    </Dialog>
  );
}
