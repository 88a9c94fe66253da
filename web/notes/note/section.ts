import { defineSection, lazyScreen } from '../../core/sections';

export default defineSection({
  name: 'note',
  page: 'frame',
  screen: lazyScreen(() => import('./NotePageScreen')),
  detailDepth: 1,
});
