// The search screen ("#/search[/{noteId}]?q=&kind=&app=&tag="): the whole
// state is in the route, so reloads, links and the back button restore it.
import { useEffect, useRef, useState, type FormEvent } from 'react';
import { Search, X } from 'lucide-react';
import { kindLabel, SOURCE_APPS } from '../core/api';
import { navigate } from '../core/router';
import type { ScreenProps } from '../core/sections';
import { useStore } from '../core/store';
import { sourceAppName } from '../editor/source/sourceApps';
import { translate } from '../i18n/core';
import { EmptyState } from '../notes/list/EmptyState';
import { loadedCount, PagedRows } from '../notes/list/PagedRows';
import { PaneHeader } from '../notes/list/PaneHeader';
import { SplitView } from '../notes/list/SplitView';
import { usePagedNotes } from '../notes/list/usePagedNotes';
import { NotePage } from '../notes/note/NotePage';
import { workspace } from '../notes/workspace';
import {
  hasFilters,
  isActive,
  parseSearch,
  SEARCH_KINDS,
  searchFilter,
  searchPath,
  type SearchState,
} from './searchRoute';
import './search.css';
import '../i18n/catalogue/later/search';

export const TYPING_PAUSE_MS = 300;

interface FilterSelectProps {
  id: string;
  /** The hidden label. */
  label: string;
  value: string;
  options: readonly (readonly [value: string, text: string])[];
  onChange: (value: string) => void;
}

function FilterSelect({ id, label, value, options, onChange }: FilterSelectProps) {
  return (
    <>
      <label className="sr-only" htmlFor={id}>
        {label}
      </label>
      <select
        id={id}
        className="text-field"
        value={value}
        onChange={(e) => onChange(e.target.value)}
      >
        {options.map(([optionValue, text]) => (
          <option key={optionValue} value={optionValue}>
            {text}
          </option>
        ))}
      </select>
    </>
  );
}

export default function SearchScreen({ route }: ScreenProps) {
  const state = parseSearch(route);
  const { tags } = useStore(workspace);
  const [text, setText] = useState(state.q);
  const input = useRef<HTMLInputElement>(null);
  const latest = useRef(state);
  latest.current = state;
  // The q this screen last wrote into the route: its own update must not
  // replace the field, which may hold characters typed since (or a trailing space).
  const routeQ = useRef(state.q);

  useEffect(() => {
    if (state.q === routeQ.current) return;
    routeQ.current = state.q;
    setText((current) => (current.trim() === state.q ? current : state.q));
  }, [state.q]);

  /** Every change on this screen replaces the history entry and closes the open result. */
  const apply = (change: Partial<SearchState>) => {
    const next = { ...latest.current, ...change, noteId: null };
    routeQ.current = next.q.trim();
    navigate(searchPath(next), true);
  };

  useEffect(() => {
    const q = text.trim();
    if (q === latest.current.q) return;
    const timer = window.setTimeout(() => apply({ q }), TYPING_PAUSE_MS);
    return () => window.clearTimeout(timer);
  }, [text]);

  useEffect(() => {
    if (!latest.current.noteId) input.current?.focus();
  }, []);

  const list = usePagedNotes(searchFilter(state));
  const active = isActive(state);
  const filtersSet = hasFilters(state);
  const clearFilters = () => apply({ q: text.trim(), kind: '', app: '', tags: [] });
  const submit = (event: FormEvent) => {
    event.preventDefault();
    apply({ q: text.trim() });
  };
  const freeTags = (tags ?? []).filter((t) => !state.tags.includes(t.name));

  const results = !active ? (
    <EmptyState
      icon={<Search size={32} />}
      title={translate('search.intro.title')}
      description={translate('search.intro.desc')}
    />
  ) : (
    <PagedRows
      list={list}
      activeId={state.noteId}
      showSnippet
      to={(summary) => searchPath({ ...state, noteId: summary.id })}
      head={<p className="search-count">{translate('search.resultCount', loadedCount(list))}</p>}
      empty={
        <EmptyState
          title={
            state.q
              ? translate('search.none.query', { q: state.q })
              : translate('search.none.filter')
          }
          description={translate(filtersSet ? 'search.none.descFilter' : 'search.none.descQuery')}
          actions={
            filtersSet && (
              <button type="button" className="button" onClick={clearFilters}>
                {translate('search.none.clearFilters')}
              </button>
            )
          }
        />
      }
    />
  );

  const pane = (
    <>
      <PaneHeader title={translate('common.search')} />
      <form role="search" className="search-form" onSubmit={submit}>
        <div className="search-field">
          <Search size={16} aria-hidden="true" className="search-field-icon" />
          <input
            ref={input}
            id="search-input"
            className="text-field"
            type="search"
            enterKeyHint="search"
            autoComplete="off"
            placeholder={translate('search.placeholder')}
            aria-label={translate('search.inputAria')}
            value={text}
            onChange={(e) => setText(e.target.value)}
          />
          {text && (
            <button
              type="button"
              className="icon-button"
              aria-label={translate('search.clear')}
              onClick={() => {
                setText('');
                input.current?.focus();
              }}
            >
              <X size={16} aria-hidden="true" />
            </button>
          )}
        </div>
        <div className="search-filters">
          <FilterSelect
            id="search-kind"
            label={translate('search.kind')}
            value={state.kind}
            onChange={(kind) => apply({ q: text.trim(), kind: kind as SearchState['kind'] })}
            options={[
              ['', translate('search.allKinds')],
              ...SEARCH_KINDS.map((kind) => [kind, translate(kindLabel(kind))] as const),
            ]}
          />
          <FilterSelect
            id="search-source"
            label={translate('search.source')}
            value={state.app}
            onChange={(app) => apply({ q: text.trim(), app })}
            options={[
              ['', translate('search.allSources')],
              ...SOURCE_APPS.map((app) => [app, sourceAppName(app)] as const),
            ]}
          />
          {/* Choosing a tag adds it; the select shows its first option again. */}
          <FilterSelect
            id="search-tag"
            label={translate('search.tag')}
            value=""
            onChange={(tag) => tag && apply({ q: text.trim(), tags: [...state.tags, tag] })}
            options={[
              ['', translate(state.tags.length > 0 ? 'search.addTag' : 'search.byTag')],
              ...freeTags.map(
                (tag) =>
                  [
                    tag.name,
                    translate('search.tagOption', { name: tag.name, count: tag.count }),
                  ] as const,
              ),
            ]}
          />
        </div>
        {filtersSet && (
          <div className="search-chips">
            {state.tags.map((tag) => (
              <span key={tag} className="search-chip">
                #{tag}
                <button
                  type="button"
                  className="icon-button icon-button-small"
                  aria-label={translate('search.removeTag', { tag })}
                  onClick={() =>
                    apply({ q: text.trim(), tags: state.tags.filter((t) => t !== tag) })
                  }
                >
                  <X size={12} aria-hidden="true" />
                </button>
              </span>
            ))}
            <button type="button" className="button button-quiet" onClick={clearFilters}>
              {translate('search.clearFilters')}
            </button>
          </div>
        )}
      </form>
      <div className="search-results">{results}</div>
    </>
  );

  return (
    <SplitView
      list={pane}
      listLabel={translate('common.search')}
      hasDetail={state.noteId !== null}
      detail={
        state.noteId && (
          <NotePage
            key={state.noteId}
            noteId={state.noteId}
            backLabel={translate('search.backLabel')}
            onBack={() => navigate(searchPath({ ...latest.current, noteId: null }))}
          />
        )
      }
      emptyDetail={<EmptyState compact title={translate('search.selectResult')} />}
    />
  );
}
