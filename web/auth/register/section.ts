import { defineSection, lazyScreen } from '../../core/sections';

export default defineSection({
  name: 'register',
  page: 'account',
  screen: lazyScreen(() => import('./RegisterScreen')),
});
