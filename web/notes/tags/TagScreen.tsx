// The tag page ("#/tag/{name}[/{noteId}]"): the notes of one tag beside the
// open note.
import { Tag } from 'lucide-react';
import { navigate } from '../../core/router';
import type { ScreenProps } from '../../core/sections';
import { translate } from '../../i18n/core';
import { EmptyState } from '../list/EmptyState';
import { loadedCount, PagedRows } from '../list/PagedRows';
import { PaneHeader } from '../list/PaneHeader';
import { SplitView } from '../list/SplitView';
import { usePagedNotes } from '../list/usePagedNotes';
import { NotePage } from '../note/NotePage';
import '../../i18n/catalogue/later/space-view';

export default function TagScreen({ route }: ScreenProps) {
  // The frame rebuilds the screen when the tag changes; the name arrives decoded.
  const name = route.parts[1] ?? '';
  const noteId = route.parts[2] ?? null;
  const list = usePagedNotes({ tag: [name] });
  const tagPath = `/tag/${encodeURIComponent(name)}`;

  const paneList = (
    <>
      <PaneHeader
        title={`#${name}`}
        subtitle={list.items ? translate('tag.count', loadedCount(list)) : undefined}
      />
      <PagedRows
        list={list}
        activeId={noteId}
        to={(summary) => `${tagPath}/${encodeURIComponent(summary.id)}`}
        empty={
          <EmptyState
            icon={<Tag size={32} />}
            title={translate('tag.empty.title')}
            description={translate('tag.empty.desc')}
          />
        }
      />
    </>
  );

  return (
    <SplitView
      list={paneList}
      listLabel={`#${name}`}
      hasDetail={noteId !== null}
      detail={
        noteId && (
          <NotePage
            key={noteId}
            noteId={noteId}
            backLabel={`#${name}`}
            onBack={() => navigate(tagPath)}
          />
        )
      }
      emptyDetail={<EmptyState compact title={translate('list.selectNote')} />}
    />
  );
}
