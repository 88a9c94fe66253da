import { Inbox, Library, PenLine, Search } from 'lucide-react';
import { formatNumber, translate } from '../../i18n/core';
import { workspace } from '../../notes/workspace';
import { outboxView } from '../../capture/outboxView';
import type { Route } from '../router';
import { routeHref } from '../router';
import { useStore } from '../store';
import { inboxBadge } from './badge';

const SPACES_SECTIONS = new Set(['spaces', 'space', 'tag', 'settings', 'files']);

export function TabBar({ route }: { route: Route }) {
  const { inbox } = useStore(workspace);
  const outbox = useStore(outboxView);
  const section = route.parts[0] ?? '';
  const inboxCount = inboxBadge(inbox);
  const tabs = [
    {
      key: 'inbox',
      href: '/inbox',
      icon: Inbox,
      label: translate('nav.inbox'),
      current: section === 'inbox',
    },
    {
      key: 'memo',
      href: '/memo',
      icon: PenLine,
      label: translate('nav.memo'),
      current: section === 'memo',
    },
    {
      key: 'spaces',
      href: '/spaces',
      icon: Library,
      label: translate('nav.spaces'),
      current: SPACES_SECTIONS.has(section),
    },
    {
      key: 'search',
      href: '/search',
      icon: Search,
      label: translate('common.search'),
      current: section === 'search',
    },
  ];
  return (
    <nav className="tab-bar" aria-label={translate('nav.main')}>
      {tabs.map(({ key, href, icon: Icon, label, current }) => (
        <a
          key={key}
          className="tab"
          href={routeHref(href)}
          aria-current={current ? 'page' : undefined}
        >
          <span className="tab-icon">
            <Icon size={22} aria-hidden="true" />
            {key === 'inbox' && inboxCount && (
              <span className="tab-badge">
                <span aria-hidden="true">{inboxCount}</span>
                <span className="sr-only">
                  {translate('nav.badgeCount', { count: inboxCount })}
                </span>
              </span>
            )}
            {key === 'memo' && outbox.count > 0 && (
              <span className="tab-badge tab-badge-warn">
                <span aria-hidden="true">{formatNumber(outbox.count)}</span>
                <span className="sr-only">
                  {translate('nav.badgePending', { count: outbox.count })}
                </span>
              </span>
            )}
          </span>
          <span className="tab-label">{label}</span>
        </a>
      ))}
    </nav>
  );
}
