import { Share2 } from 'lucide-react';
import { defineSection, lazyScreen } from '../../core/sections';
import { useStore } from '../../core/store';
import { pendingShares } from '../pendingShares';

export default defineSection({
  name: 'share',
  page: 'frame',
  screen: lazyScreen(() => import('./ShareScreen')),
  sidebar: { order: 50, icon: Share2, label: 'nav.share' },
  useBadge: () => {
    const { count } = useStore(pendingShares);
    return count > 0 ? { tone: 'pending', count } : null;
  },
});
