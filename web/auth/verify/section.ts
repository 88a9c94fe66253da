import { defineSection, lazyScreen } from '../../core/sections';

export default defineSection({
  name: 'verify',
  page: 'account',
  screen: lazyScreen(() => import('./VerifyScreen')),
});
