// The note page's back button and what its hosts pass to the page.
import { ArrowLeft } from 'lucide-react';
import { translate } from '../../i18n/core';

export interface NotePageProps {
  noteId: string;
  /** Label of the back action ("Inbox"); without it the button reads "Back". */
  backLabel?: string;
  onBack: () => void;
  /** Titles of the folders above the note. */
  trail?: readonly string[];
}

export function BackButton({ label, onBack }: { label?: string; onBack: () => void }) {
  return (
    <button
      type="button"
      className="button button-quiet note-back"
      aria-label={label ? translate('note.backTo', { name: label }) : translate('common.back')}
      onClick={onBack}
    >
      <ArrowLeft aria-hidden="true" />
      <span>{label ?? translate('common.back')}</span>
    </button>
  );
}
