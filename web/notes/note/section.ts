import { defineSection } from '../../core/sections';

export default defineSection({
  name: 'note',
  page: 'frame',
  screen: null,
  detailDepth: 1,
});
