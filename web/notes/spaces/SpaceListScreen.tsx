// The space list ("#/spaces"): one card per space with its actions, the tag
// cloud, and on compact screens the way to the account settings and files.
import { useSyncExternalStore } from 'react';
import { FolderOpen, Library, Plus } from 'lucide-react';
import type { Space } from '../../core/api';
import { Menu } from '../../core/frame/Menu';
import { isAppHost } from '../../core/platform';
import { navigate, routeHref } from '../../core/router';
import { cachedUser, subscribeUser } from '../../core/session';
import { useStore } from '../../core/store';
import { avatarInitial, displayName } from '../../core/userDisplay';
import { formatNumber, translate } from '../../i18n/core';
import { EmptyState } from '../list/EmptyState';
import { ListState } from '../list/ListState';
import { PaneHeader } from '../list/PaneHeader';
import { requestSpaceAction } from '../spaceActions';
import { loadSpaces, workspace } from '../workspace';
import { spaceMenuItems } from './spaceMenuItems';
import './spaces.css';

function AccountMenu() {
  const user = useSyncExternalStore(subscribeUser, cachedUser, cachedUser);
  const label = user
    ? translate('space.accountOf', { name: displayName(user) })
    : translate('space.account');
  const go = (path: string) => () => navigate(path);
  return (
    <Menu
      label={label}
      className="space-account-menu compact-only"
      trigger={
        <span className="avatar space-avatar" aria-hidden="true" data-glyph={avatarInitial(user)} />
      }
      items={[
        { label: translate('space.account'), run: go('/settings/account') },
        {
          label: isAppHost() ? translate('space.checkUpdates') : translate('space.getApps'),
          run: go('/settings/clients'),
        },
      ]}
    />
  );
}

function SpaceCard({ space }: { space: Space }) {
  const count = space.note_count;
  const desc = space.description?.trim();
  const subtitle = desc
    ? translate('space.noteCountDesc', { count, desc })
    : translate('space.noteCount', { count });
  return (
    <li className="space-card">
      <a className="space-card-link" href={routeHref(`/space/${encodeURIComponent(space.id)}`)}>
        <Library size={20} aria-hidden="true" className="space-card-icon" />
        <span className="space-card-text">
          <span className="space-card-name">{space.name}</span>
          <span className="space-card-desc">{subtitle}</span>
        </span>
      </a>
      <Menu
        label={translate('space.actionsOf', { name: space.name })}
        items={spaceMenuItems(space)}
      />
    </li>
  );
}

export default function SpaceListScreen() {
  const { spaces, tags, error } = useStore(workspace);
  const create = () => requestSpaceAction({ kind: 'create' });
  const newButton = (
    <button type="button" className="button button-primary" onClick={create}>
      <Plus size={16} aria-hidden="true" />
      {translate('space.new')}
    </button>
  );

  return (
    <div className="space-list-screen">
      <PaneHeader
        title={translate('space.list.title')}
        subtitle={spaces ? translate('space.list.count', { count: spaces.length }) : undefined}
        actions={
          <>
            <AccountMenu />
            {newButton}
          </>
        }
      />
      <div className="space-list-body">
        {!spaces || spaces.length === 0 ? (
          <ListState
            error={error}
            onRetry={() => void loadSpaces()}
            loading={spaces === null && !error}
            empty={
              <EmptyState
                icon={<Library size={32} />}
                title={translate('space.empty.title')}
                description={translate('space.empty.desc')}
                actions={
                  <button type="button" className="button button-primary" onClick={create}>
                    {translate('space.new')}
                  </button>
                }
              />
            }
          />
        ) : (
          <ul className="space-cards">
            {spaces.map((space) => (
              <SpaceCard key={space.id} space={space} />
            ))}
          </ul>
        )}

        {/* Compact screens have no sidebar: this card is their way to the files. */}
        <a className="space-files-card compact-only" href={routeHref('/files')}>
          <FolderOpen size={20} aria-hidden="true" className="space-card-icon" />
          <span className="space-card-text">
            <span className="space-card-name">{translate('space.filesCard.title')}</span>
            <span className="space-card-desc">{translate('space.filesCard.desc')}</span>
          </span>
        </a>

        <section className="space-tags" aria-labelledby="space-tags-heading">
          <h2 id="space-tags-heading" className="space-section-heading">
            {translate('space.tags')}
          </h2>
          {tags && tags.length > 0 ? (
            <ul className="tag-cloud">
              {tags.map((tag) => (
                <li key={tag.name}>
                  <a
                    className="tag-cloud-chip"
                    href={routeHref(`/tag/${encodeURIComponent(tag.name)}`)}
                  >
                    #{tag.name}
                    <span className="tag-cloud-count">{formatNumber(tag.count)}</span>
                  </a>
                </li>
              ))}
            </ul>
          ) : (
            <p className="space-muted">{translate('space.noTags')}</p>
          )}
        </section>
      </div>
    </div>
  );
}
