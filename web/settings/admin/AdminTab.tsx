// Running the server for everyone: sign-up and site name, invite codes, user
// accounts. Each section loads and fails by itself.
import { InvitesSection } from './InvitesSection';
import { SiteSection } from './SiteSection';
import { UsersSection } from './UsersSection';
import './admin.css';

export default function AdminTab() {
  return (
    <div className="settings-tab admin-tab">
      <SiteSection />
      <InvitesSection />
      <UsersSection />
    </div>
  );
}
