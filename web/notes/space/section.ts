import { defineSection, lazyScreen } from '../../core/sections';

export default defineSection({
  name: 'space',
  page: 'frame',
  screen: lazyScreen(() => import('./SpaceScreen')),
  detailDepth: 3,
  freshOnFirstParam: true,
  tabGroup: 'spaces',
  sidebarGroup: 'spaces',
});
