import { Library } from 'lucide-react';
import { defineSection, lazyScreen } from '../../core/sections';

export default defineSection({
  name: 'spaces',
  page: 'frame',
  screen: lazyScreen(() => import('./SpaceListScreen')),
  tab: { order: 30, icon: Library, label: 'nav.spaces' },
  // The wide sidebar lists the spaces in a block of their own.
  sidebar: { order: 60, icon: Library, label: 'nav.spaces', railOnly: true },
});
