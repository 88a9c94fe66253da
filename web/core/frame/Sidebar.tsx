// The sidebar: brand, primary entries, spaces and tags, and the foot with the
// sync badge, the apps entry and the account block. The rail layout (700 to
// 1099 px) is the same markup styled as a column of icons.
import { useState } from 'react';
import { Download, Plus, RefreshCw } from 'lucide-react';
import { formatNumber, translate } from '../../i18n/core';
import { loadSpaces, workspace } from '../../notes/workspace';
import { requestSpaceAction } from '../../notes/spaceActions';
import { SyncBadge } from '../../capture/SyncBadge';
import { isAppHost } from '../platform';
import type { Route } from '../router';
import { routeHref } from '../router';
import { sidebarGroupOf, sidebarSections, type SidebarSection } from '../routes';
import type { NavIcon, SectionBadge } from '../sections';
import { useStore } from '../store';
import { AccountBlock } from './AccountBlock';
import { Menu } from './Menu';

const TAGS_SHOWN = 12;

interface EntryProps {
  href: string;
  icon: NavIcon;
  label: string;
  current: boolean;
  count?: string | null;
  badge?: string | null;
  hint?: string;
  className?: string;
}

function Entry({ href, icon: Icon, label, current, count, badge, hint, className }: EntryProps) {
  return (
    <a
      className={`nav-entry ${className ?? ''}`.trim()}
      href={href}
      aria-current={current ? 'page' : undefined}
      title={label}
    >
      <Icon size={18} aria-hidden="true" />
      <span className="nav-label">{label}</span>
      {count && <span className="nav-count">{count}</span>}
      {badge && <span className="nav-badge">{badge}</span>}
      {hint && (
        <span className="nav-hint">
          <span className="sr-only">{translate('nav.shortcut', { keys: hint })}</span>
          <kbd aria-hidden="true">{hint}</kbd>
        </span>
      )}
    </a>
  );
}

const noBadge = (): SectionBadge | null => null;

/** A section's own entry in the primary list. */
function SectionEntry({ section, current }: { section: SidebarSection; current: boolean }) {
  const useBadge = section.useBadge ?? noBadge;
  const badge = useBadge();
  const { icon, label, railOnly, hint } = section.sidebar;
  return (
    <Entry
      className={railOnly ? 'rail-only' : undefined}
      href={routeHref(`/${section.name}`)}
      icon={icon}
      label={translate(label)}
      current={current}
      count={badge?.tone === 'count' ? badge.text : null}
      badge={badge?.tone === 'pending' ? formatNumber(badge.count) : null}
      hint={hint?.()}
    />
  );
}

export function Sidebar({ route }: { route: Route }) {
  const { spaces, tags, error } = useStore(workspace);
  const [allTags, setAllTags] = useState(false);
  const [section, first] = route.parts;
  const lit = sidebarGroupOf(section ?? '');
  const settingsShown = section === 'settings';
  const appsCurrent = settingsShown && first === 'clients';
  const shownTags = tags && (allTags ? tags : tags.slice(0, TAGS_SHOWN));

  return (
    <nav className="sidebar" aria-label={translate('nav.main')}>
      <a className="brand" href={routeHref('/inbox')} aria-label={translate('nav.brand')}>
        <span className="logo" aria-hidden="true" data-glyph={translate('shell.logo')} />
        <span className="brand-name nav-label">{translate('app.name')}</span>
      </a>

      <div className="nav-primary">
        {sidebarSections.map((entry) => (
          <SectionEntry key={entry.name} section={entry} current={entry.name === lit} />
        ))}
      </div>

      <section className="nav-block wide-only" aria-labelledby="nav-spaces-heading">
        <div className="nav-block-head">
          <a id="nav-spaces-heading" className="nav-heading" href={routeHref('/spaces')}>
            {translate('nav.spaces')}
          </a>
          <button
            type="button"
            className="icon-button icon-button-small"
            aria-label={translate('nav.newSpace')}
            title={translate('nav.newSpace')}
            onClick={() => requestSpaceAction({ kind: 'create' })}
          >
            <Plus size={16} aria-hidden="true" />
          </button>
        </div>
        {spaces === null && error ? (
          // Without this the skeleton would stay forever when the first load
          // fails (offline start, server down): say so and offer a retry.
          <div className="nav-load-failed" role="alert">
            <span>{translate('common.loadFailed')}</span>
            <button type="button" className="link-button" onClick={() => void loadSpaces()}>
              {translate('common.retry')}
            </button>
          </div>
        ) : spaces === null ? (
          <div className="skeleton-rows" aria-hidden="true">
            {[60, 48, 36].map((w) => (
              <span key={w} className="skeleton-bar" style={{ width: `${w}%` }} />
            ))}
          </div>
        ) : spaces.length === 0 ? (
          <button
            type="button"
            className="button button-quiet nav-first-space"
            onClick={() => requestSpaceAction({ kind: 'create' })}
          >
            {translate('nav.firstSpace')}
          </button>
        ) : (
          <ul className="nav-list">
            {spaces.map((space) => (
              <li key={space.id} className="nav-row">
                <a
                  className="nav-row-link"
                  href={routeHref(`/space/${encodeURIComponent(space.id)}`)}
                  aria-current={section === 'space' && first === space.id ? 'page' : undefined}
                >
                  <span className="nav-row-name">{space.name}</span>
                  <span className="nav-count">{formatNumber(space.note_count)}</span>
                </a>
                <Menu
                  small
                  label={translate('nav.spaceActions', { name: space.name })}
                  items={[
                    {
                      label: translate('common.rename'),
                      run: () => requestSpaceAction({ kind: 'rename', space }),
                    },
                    {
                      label: translate('nav.deleteSpace'),
                      danger: true,
                      run: () => requestSpaceAction({ kind: 'delete', space }),
                    },
                  ]}
                />
              </li>
            ))}
          </ul>
        )}
      </section>

      {shownTags && shownTags.length > 0 && tags && (
        <section className="nav-block wide-only" aria-labelledby="nav-tags-heading">
          <h2 id="nav-tags-heading" className="nav-heading">
            {translate('nav.tags')}
          </h2>
          <ul className="nav-list">
            {shownTags.map((tag) => (
              <li key={tag.name} className="nav-row">
                <a
                  className="nav-row-link"
                  href={routeHref(`/tag/${encodeURIComponent(tag.name)}`)}
                  aria-current={section === 'tag' && first === tag.name ? 'page' : undefined}
                >
                  <span className="nav-row-name">#{tag.name}</span>
                  <span className="nav-count">{formatNumber(tag.count)}</span>
                </a>
              </li>
            ))}
          </ul>
          {tags.length > TAGS_SHOWN && (
            <button
              type="button"
              className="button button-quiet nav-toggle"
              aria-expanded={allTags}
              onClick={() => setAllTags(!allTags)}
            >
              {allTags
                ? translate('nav.showLess')
                : translate('nav.allTags', { count: tags.length })}
            </button>
          )}
        </section>
      )}

      <div className="nav-foot">
        <SyncBadge />
        {isAppHost() ? (
          <Entry
            href={routeHref('/settings/clients')}
            icon={RefreshCw}
            label={translate('nav.checkUpdates')}
            current={appsCurrent}
          />
        ) : (
          <a
            className="nav-entry"
            href={routeHref('/settings/clients')}
            title={translate('nav.getAppsTitle')}
            aria-current={appsCurrent ? 'page' : undefined}
          >
            <Download size={18} aria-hidden="true" />
            <span className="nav-label">{translate('nav.getApps')}</span>
          </a>
        )}
        <AccountBlock current={settingsShown} />
      </div>
    </nav>
  );
}
