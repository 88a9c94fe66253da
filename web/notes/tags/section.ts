import { defineSection, lazyScreen } from '../../core/sections';

export default defineSection({
  name: 'tag',
  page: 'frame',
  screen: lazyScreen(() => import('./TagScreen')),
  detailDepth: 3,
  freshOnFirstParam: true,
  tabGroup: 'spaces',
  sidebarGroup: 'spaces',
});
