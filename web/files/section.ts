import { FolderOpen } from 'lucide-react';
import { defineSection } from '../core/sections';

export default defineSection({
  name: 'files',
  page: 'frame',
  screen: null,
  freshOnFirstParam: true,
  tabGroup: 'spaces',
  sidebar: { order: 40, icon: FolderOpen, label: 'nav.files' },
});
