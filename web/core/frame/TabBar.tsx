// The narrow layout's tab bar: one tab per section that declares one.
import { formatNumber, translate } from '../../i18n/core';
import type { Route } from '../router';
import { routeHref } from '../router';
import { tabGroupOf, tabSections, type TabSection } from '../routes';
import type { SectionBadge } from '../sections';

const noBadge = (): SectionBadge | null => null;

function Tab({ section, current }: { section: TabSection; current: boolean }) {
  const useBadge = section.useBadge ?? noBadge;
  const badge = useBadge();
  const { icon: Icon, label } = section.tab;
  return (
    <a
      className="tab"
      href={routeHref(`/${section.name}`)}
      aria-current={current ? 'page' : undefined}
    >
      <span className="tab-icon">
        <Icon size={22} aria-hidden="true" />
        {badge?.tone === 'count' && (
          <span className="tab-badge">
            <span aria-hidden="true">{badge.text}</span>
            <span className="sr-only">{translate('nav.badgeCount', { count: badge.text })}</span>
          </span>
        )}
        {badge?.tone === 'pending' && (
          <span className="tab-badge tab-badge-warn">
            <span aria-hidden="true">{formatNumber(badge.count)}</span>
            <span className="sr-only">{translate('nav.badgePending', { count: badge.count })}</span>
          </span>
        )}
      </span>
      <span className="tab-label">{translate(label)}</span>
    </a>
  );
}

export function TabBar({ route }: { route: Route }) {
  const lit = tabGroupOf(route.parts[0] ?? '');
  return (
    <nav className="tab-bar" aria-label={translate('nav.main')}>
      {tabSections.map((section) => (
        <Tab key={section.name} section={section} current={section.name === lit} />
      ))}
    </nav>
  );
}
