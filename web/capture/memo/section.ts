import { PenLine } from 'lucide-react';
import { defineSection, lazyScreen } from '../../core/sections';
import { useStore } from '../../core/store';
import { outboxView } from '../outboxView';

export default defineSection({
  name: 'memo',
  page: 'frame',
  screen: lazyScreen(() => import('./MemoScreen')),
  landing: 'narrow',
  tab: { order: 20, icon: PenLine, label: 'nav.memo' },
  sidebar: { order: 20, icon: PenLine, label: 'nav.memo' },
  useBadge: () => {
    const { count } = useStore(outboxView);
    return count > 0 ? { tone: 'pending', count } : null;
  },
});
