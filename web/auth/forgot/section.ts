import { defineSection, lazyScreen } from '../../core/sections';

export default defineSection({
  name: 'forgot',
  page: 'account',
  screen: lazyScreen(() => import('./ForgotScreen')),
});
