// The four client cards: Android, the desktop installer, Apple devices, the
// browser extension.
import { Apple, Monitor, Puzzle, Smartphone } from 'lucide-react';
import { buildConfig } from '../../core/buildConfig';
import { absoluteDownloadPageUrl, downloadPageUrl } from '../../core/productPages';
import { currentLanguage, formatBytes, translate, translateRich } from '../../i18n/core';
import { manifestFileUrl, type PackageEntry } from '../../updates/releaseManifest';
import { CopyButton } from '../pieces/CopyButton';
import { ClientCard } from './ClientCard';
import {
  androidWide,
  appleWebUrl,
  desktopEntry,
  isCurrentCard,
  minChrome,
  shownBytes,
  validEntry,
  windowsOs,
  type CardContext,
  type CardId,
} from './clientCards';
import { DownloadLink } from './DownloadLink';
import { QrCode } from './QrCode';
import { Sha256Block } from './Sha256Block';
import '../../i18n/catalogue/later/settings-clients';

const EXTENSION_FOLDER = 'pennory-clipper';

function sizeOf(entry: PackageEntry): string | null {
  const bytes = shownBytes(entry.bytes);
  return bytes === null ? null : formatBytes(bytes);
}

function fileNameOf(entry: PackageEntry & { file: string }): string {
  return typeof entry.display_name === 'string' && entry.display_name.trim()
    ? entry.display_name
    : entry.file;
}

function DownloadButton({
  entry,
  label,
  primary,
}: {
  entry: PackageEntry & { file: string };
  label: string;
  primary: boolean;
}) {
  const href = manifestFileUrl(entry.file);
  if (!href) return null;
  const size = sizeOf(entry);
  return (
    <DownloadLink href={href} fileName={fileNameOf(entry)} primary={primary}>
      {label}
      {size && <span className="clients-size">{size}</span>}
    </DownloadLink>
  );
}

function currentChip(ctx: CardContext, own?: string): string {
  return own ?? translate(ctx.appHost ? 'settings.clients.inUse' : 'settings.clients.thisDevice');
}

/** The product's web app when the page itself is an app host's local page. */
function productWebApp(): string {
  return new URL('/note/', buildConfig.serviceUrl).href;
}

export function ClientCardView({ id, ctx }: { id: CardId; ctx: CardContext }) {
  const current = isCurrentCard(id, ctx);
  switch (id) {
    case 'android': {
      const apk = validEntry(ctx.manifest?.apk);
      if (!apk) return null;
      const wide = androidWide(ctx);
      const version =
        typeof ctx.manifest?.apk?.min_android === 'string' && ctx.manifest.apk.min_android
          ? ctx.manifest.apk.min_android
          : '8.0';
      const size = sizeOf(apk);
      const qrUrl = absoluteDownloadPageUrl();
      return (
        <ClientCard
          id={id}
          icon={Smartphone}
          title={translate('settings.clients.android.title')}
          current={current ? currentChip(ctx) : null}
          sub={
            size
              ? translate('settings.clients.android.subSize', { version, size })
              : translate('settings.clients.android.sub', { version })
          }
          wide={wide}
        >
          <div className={wide ? 'clients-android is-wide' : 'clients-android'}>
            <div className="clients-android__main">
              <DownloadButton
                entry={apk}
                label={translate('settings.clients.android.download')}
                primary={ctx.device === 'android'}
              />
              <p className="clients-hint">{translate('settings.clients.android.hint')}</p>
              <Sha256Block value={apk.sha256} />
            </div>
            {wide && (
              <figure className="clients-qr-box">
                <QrCode
                  text={qrUrl}
                  label={translate('settings.clients.qrLabel', { url: qrUrl })}
                />
                <figcaption>
                  <strong>{translate('settings.clients.qrTitle')}</strong>
                  <span>{translate('settings.clients.qrDesc')}</span>
                </figcaption>
              </figure>
            )}
          </div>
        </ClientCard>
      );
    }
    case 'windows': {
      const entry = desktopEntry(ctx);
      if (!entry) return null;
      const linux = ctx.platform === 'linux' && typeof ctx.manifest?.linux === 'object';
      const os =
        windowsOs(entry.min_os, currentLanguage) ?? translate('settings.clients.windows.defaultOs');
      const size = sizeOf(entry);
      return (
        <ClientCard
          id={id}
          icon={Monitor}
          title={linux ? 'Linux' : 'Windows'}
          chip={
            entry.signed === false ? (
              <span className="clients-chip clients-chip--warn">
                {translate('settings.clients.windows.unsigned')}
              </span>
            ) : null
          }
          current={current ? currentChip(ctx) : null}
          sub={
            size
              ? translate('settings.clients.windows.subSize', { os, size })
              : translate('settings.clients.windows.sub', { os })
          }
        >
          <DownloadButton
            entry={entry}
            label={translate('settings.clients.windows.download')}
            primary={current}
          />
          {entry.signed !== true && (
            <p className="clients-hint">
              {translate(
                entry.signed === false
                  ? 'settings.clients.windows.unsignedHint'
                  : 'settings.clients.windows.smartScreenHint',
              )}
            </p>
          )}
          {typeof entry.sha256 === 'string' && entry.sha256 && (
            <details className="clients-checksum">
              <summary>{translate('settings.clients.checksum')}</summary>
              <Sha256Block value={entry.sha256} />
            </details>
          )}
        </ClientCard>
      );
    }
    case 'apple': {
      const url = appleWebUrl(ctx, productWebApp(), window.location);
      return (
        <ClientCard
          id={id}
          icon={Apple}
          title={translate('settings.clients.apple.title')}
          current={current ? currentChip(ctx) : null}
          sub={translate('settings.clients.apple.sub')}
        >
          <ol className="clients-steps">
            <li>
              {translate('settings.clients.apple.step1')}{' '}
              <code className="clients-url">{url.replace(/^https?:\/\//, '')}</code>{' '}
              <CopyButton
                text={url}
                label={translate('settings.clients.apple.copyUrl')}
                className="button-small"
              />
            </li>
            <li>{translate('settings.clients.apple.step2')}</li>
            <li>{translate('settings.clients.apple.step3')}</li>
          </ol>
        </ClientCard>
      );
    }
    case 'extension': {
      const ext = validEntry(ctx.manifest?.extension);
      const min = minChrome(ctx.manifest?.extension?.min_chrome);
      const browsers = min
        ? translate('settings.clients.ext.browsersMin', { version: min })
        : translate('settings.clients.ext.browsers');
      const desc = translate('settings.clients.ext.desc');
      const size = ext ? sizeOf(ext) : null;
      const folder = <code>{EXTENSION_FOLDER}</code>;
      return (
        <ClientCard
          id={id}
          icon={Puzzle}
          title={translate('settings.clients.ext.title')}
          current={current ? currentChip(ctx, translate('settings.clients.ext.fits')) : null}
          sub={
            !ext
              ? desc
              : size
                ? translate('settings.clients.ext.subSize', { browsers, size, desc })
                : translate('settings.clients.ext.sub', { browsers, desc })
          }
        >
          <ol className="clients-steps">
            <li>
              {translateRich(
                ext ? 'settings.clients.ext.step1' : 'settings.clients.ext.step1Page',
                { folder },
              )}
            </li>
            <li>
              {translateRich('settings.clients.ext.step2', {
                chrome: <code>chrome://extensions</code>,
                edge: <code>edge://extensions</code>,
              })}
            </li>
            <li>{translateRich('settings.clients.ext.step3', { folder })}</li>
            <li>{translate('settings.clients.ext.step4')}</li>
          </ol>
          {ext ? (
            <>
              <DownloadButton
                entry={ext}
                label={translate('settings.clients.ext.download')}
                primary={current}
              />
              <p className="clients-hint">{translate('settings.clients.ext.upgradeHint')}</p>
              <Sha256Block value={ext.sha256} />
            </>
          ) : (
            <DownloadLink href={downloadPageUrl()}>
              {translate('settings.clients.openDownloadPage')}
            </DownloadLink>
          )}
        </ClientCard>
      );
    }
  }
}
