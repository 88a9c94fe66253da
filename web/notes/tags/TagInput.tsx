// Edits a tag list: removable chips and a field that commits at a typed
// comma, at Enter and when it loses the focus. Backspace in the empty field
// removes the last tag. Input-method composition is left alone.
import { useId, useRef, useState, type KeyboardEvent } from 'react';
import { X } from 'lucide-react';
import { useStore } from '../../core/store';
import { translate } from '../../i18n/core';
import { workspace } from '../workspace';
import { addTags, tagPieces } from './tagText';
import './tag-input.css';

export interface TagInputProps {
  tags: readonly string[];
  onChange: (tags: string[]) => void;
  label?: string;
  compact?: boolean;
  disabled?: boolean;
}

export function TagInput({ tags, onChange, label, compact, disabled }: TagInputProps) {
  const [text, setText] = useState('');
  const known = useStore(workspace).tags;
  const listId = useId();
  const field = useRef<HTMLInputElement>(null);
  const suggestions = (known ?? []).filter((t) => !tags.includes(t.name));

  /** Answers whether something was added; the field empties only then. */
  const commit = (value: string): boolean => {
    const pieces = tagPieces(value);
    if (pieces.length === 0) return false;
    const next = addTags(tags, pieces);
    if (next.length !== tags.length) onChange(next);
    setText('');
    return true;
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.nativeEvent.isComposing || event.keyCode === 229) return;
    if (event.key === 'Enter') {
      // Keeps the key from the surrounding form or dialog.
      event.preventDefault();
      event.stopPropagation();
      commit(text);
    } else if (event.key === 'Backspace' && text === '' && tags.length > 0) {
      event.preventDefault();
      onChange(tags.slice(0, -1));
    }
  };

  return (
    <div className={compact ? 'tag-input tag-input-compact' : 'tag-input'}>
      {tags.map((tag) => (
        <span key={tag} className="tag-chip">
          <span className="tag-chip-name">#{tag}</span>
          <button
            type="button"
            className="tag-chip-remove"
            aria-label={translate('tag.input.remove', { tag })}
            title={translate('tag.input.remove', { tag })}
            disabled={disabled}
            onClick={() => {
              onChange(tags.filter((t) => t !== tag));
              field.current?.focus();
            }}
          >
            <X size={12} aria-hidden="true" />
          </button>
        </span>
      ))}
      <input
        ref={field}
        className="tag-input-field"
        type="text"
        value={text}
        disabled={disabled}
        aria-label={label ?? translate('tag.input.label')}
        placeholder={translate(tags.length > 0 ? 'tag.input.more' : 'tag.input.placeholder')}
        list={suggestions.length > 0 ? listId : undefined}
        autoComplete="off"
        enterKeyHint="done"
        onChange={(e) => {
          const value = e.target.value;
          if (/[,，]$/.test(value)) {
            // A comma only ends a tag: with nothing before it, it is not taken.
            if (!commit(value)) setText(value.replace(/[,，]+$/, ''));
          } else {
            setText(value);
          }
        }}
        onKeyDown={onKeyDown}
        onBlur={() => commit(text)}
      />
      {suggestions.length > 0 && (
        <datalist id={listId}>
          {suggestions.map((t) => (
            <option key={t.name} value={t.name} />
          ))}
        </datalist>
      )}
    </div>
  );
}
