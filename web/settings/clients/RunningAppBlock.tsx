// Inside an app host: the running app's version and an explicit update check.
import { useEffect, useState } from 'react';
import { RefreshCw } from 'lucide-react';
import { appVersion, hostKind } from '../../core/platform';
import { absoluteDownloadPageUrl } from '../../core/productPages';
import { translate } from '../../i18n/core';
import { checkForUpdate, type UpdateCheckResult } from '../../updates/updateCheck';
import { DownloadLink } from './DownloadLink';
import '../../i18n/catalogue/later/settings-clients';
import '../../i18n/catalogue/later/settings-about';

export function RunningAppBlock() {
  const kind = hostKind();
  const [version, setVersion] = useState<string | null>(null);
  const [checking, setChecking] = useState(false);
  const [result, setResult] = useState<UpdateCheckResult | null>(null);

  useEffect(() => {
    let alive = true;
    void appVersion(kind).then((v) => alive && setVersion(v));
    return () => {
      alive = false;
    };
  }, [kind]);

  const check = async () => {
    if (checking) return;
    setChecking(true);
    const answer = await checkForUpdate();
    setResult(answer);
    if (answer.status !== 'failed') setVersion(answer.current);
    setChecking(false);
  };

  return (
    <div
      className="clients-shell"
      role="group"
      aria-label={translate('settings.clients.shell.label')}
    >
      <div className="clients-shell__text">
        <strong>
          {version
            ? translate('settings.clients.shell.titleVersion', { version })
            : translate('settings.clients.shell.title')}
        </strong>
        <span className="clients-shell__status" role="status">
          {result?.status === 'latest' && translate('settings.clients.shell.latest')}
          {result?.status === 'newer' &&
            translate('settings.clients.shell.newer', {
              latest: result.latest,
              current: result.current,
            })}
          {result?.status === 'failed' && translate('settings.clients.shell.failed')}
        </span>
      </div>
      <div className="clients-shell__actions">
        {result?.status === 'newer' && (
          <DownloadLink href={absoluteDownloadPageUrl()} primary>
            {translate('update.goDownload')}
          </DownloadLink>
        )}
        {kind && (
          <button type="button" className="button" disabled={checking} onClick={() => void check()}>
            <RefreshCw size={16} className={checking ? 'spin' : undefined} aria-hidden="true" />
            {translate(
              checking ? 'settings.clients.shell.checking' : 'settings.clients.shell.check',
            )}
          </button>
        )}
      </div>
    </div>
  );
}
