import { defineSection } from '../../core/sections';

export default defineSection({
  name: 'space',
  page: 'frame',
  screen: null,
  detailDepth: 3,
  freshOnFirstParam: true,
  tabGroup: 'spaces',
  sidebarGroup: 'spaces',
});
