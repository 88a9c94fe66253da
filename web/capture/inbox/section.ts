import { Inbox } from 'lucide-react';
import { inboxBadge } from '../../core/frame/badge';
import { defineSection, lazyScreen } from '../../core/sections';
import { useStore } from '../../core/store';
import { workspace } from '../../notes/workspace';

export default defineSection({
  name: 'inbox',
  page: 'frame',
  screen: lazyScreen(() => import('./InboxScreen')),
  detailDepth: 2,
  landing: 'wide',
  tab: { order: 10, icon: Inbox, label: 'nav.inbox' },
  sidebar: { order: 10, icon: Inbox, label: 'nav.inbox' },
  useBadge: () => {
    const text = inboxBadge(useStore(workspace).inbox);
    return text ? { tone: 'count', text } : null;
  },
});
