import { Search } from 'lucide-react';
import { searchKeyHint } from '../core/frame/badge';
import { defineSection, lazyScreen } from '../core/sections';

export default defineSection({
  name: 'search',
  page: 'frame',
  screen: lazyScreen(() => import('./SearchScreen')),
  detailDepth: 2,
  tab: { order: 40, icon: Search, label: 'common.search' },
  sidebar: { order: 30, icon: Search, label: 'common.search', hint: searchKeyHint },
});
