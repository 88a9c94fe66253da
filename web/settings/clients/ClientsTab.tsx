// Where to get the other clients, from the release manifest; inside an app
// host also this app's version and update check.
import { useCallback, useEffect, useState } from 'react';
import { AlertCircle, RefreshCw } from 'lucide-react';
import { hostKind, isAppHost, platformName } from '../../core/platform';
import { downloadPageUrl } from '../../core/productPages';
import { formatDate, translate, translateRich } from '../../i18n/core';
import {
  fetchReleaseManifest,
  releaseNotes,
  type ReleaseManifest,
} from '../../updates/releaseManifest';
import { isDesktopChromium, uaPlatform } from '../../updates/userAgent';
import { SectionHead } from '../pieces/SectionHead';
import { SettingsSkeleton } from '../pieces/SettingsSkeleton';
import { ClientCardView } from './ClientCardViews';
import { orderedCards, releaseDate, type CardContext } from './clientCards';
import { DownloadLink } from './DownloadLink';
import { RunningAppBlock } from './RunningAppBlock';
import './clients.css';
import '../../i18n/catalogue/later/settings-clients';

const TITLE_ID = 'settings-clients-title';

type State =
  { state: 'loading' } | { state: 'failed' } | { state: 'ready'; manifest: ReleaseManifest };

export default function ClientsTab() {
  const [data, setData] = useState<State>({ state: 'loading' });
  const appHost = isAppHost();

  const load = useCallback(() => {
    let alive = true;
    setData({ state: 'loading' });
    fetchReleaseManifest()
      .then((manifest) => alive && setData({ state: 'ready', manifest }))
      .catch(() => alive && setData({ state: 'failed' }));
    return () => {
      alive = false;
    };
  }, []);
  useEffect(load, [load]);

  const manifest = data.state === 'ready' ? data.manifest : null;
  const ctx: CardContext = {
    manifest,
    appHost,
    hostKind: hostKind(),
    device: uaPlatform(),
    desktopChromium: isDesktopChromium(),
    platform: platformName(),
  };
  const date = manifest ? releaseDate(manifest.released_at) : null;
  const notes = manifest ? releaseNotes(manifest) : [];

  return (
    <section className="settings-tab clients-tab" aria-labelledby={TITLE_ID}>
      <SectionHead
        id={TITLE_ID}
        title={translate('settings.clients.title')}
        description={translate('settings.clients.desc')}
      />
      {appHost && <RunningAppBlock />}
      {data.state === 'loading' && <SettingsSkeleton label="settings.clients.loadingLabel" />}
      {data.state === 'failed' && (
        <div className="clients-banner" role="status">
          <AlertCircle size={20} aria-hidden="true" />
          <p>{translate('settings.clients.loadError')}</p>
          <div className="clients-banner__actions">
            <DownloadLink href={downloadPageUrl()} primary>
              {translate('settings.clients.openDownloadPage')}
            </DownloadLink>
            <button type="button" className="button" onClick={load}>
              <RefreshCw size={14} aria-hidden="true" />
              {translate('common.retry')}
            </button>
          </div>
        </div>
      )}
      {manifest && (
        <div className="clients-release">
          <p className="clients-release__version">
            {date?.isDate
              ? translate('settings.clients.latestReleased', {
                  version: manifest.version,
                  date: formatDate(`${date.text}T00:00:00`),
                })
              : translate('settings.clients.latest', { version: manifest.version })}
          </p>
          {notes.length > 0 && (
            <ul className="clients-release__notes">
              {notes.map((note, i) => (
                <li key={i}>{note}</li>
              ))}
            </ul>
          )}
        </div>
      )}
      {data.state !== 'loading' && (
        <div className="clients-cards">
          {orderedCards(ctx).map((id) => (
            <ClientCardView key={id} id={id} ctx={ctx} />
          ))}
        </div>
      )}
      {manifest && (
        <p className="clients-all">
          {translateRich('settings.clients.allVersions', {
            link: (
              <DownloadLink href={downloadPageUrl()} plain>
                {translate('settings.clients.downloadPageLink')}
              </DownloadLink>
            ),
          })}
        </p>
      )}
    </section>
  );
}
