import { defineSection, lazyScreen } from '../../core/sections';

export default defineSection({
  name: 'reset',
  page: 'account',
  screen: lazyScreen(() => import('./ResetScreen')),
});
