// The version facts: the UI's version, the server it talks to, and where the
// other apps (or this app's update check) are.
import { buildConfig } from '../../core/buildConfig';
import { isAppHost } from '../../core/platform';
import { routeHref } from '../../core/router';
import { baseUrl } from '../../core/session';
import { translate } from '../../i18n/core';
import { CopyButton } from '../pieces/CopyButton';
import { SectionHead } from '../pieces/SectionHead';
import { SettingsRow } from '../pieces/SettingsRow';
import './about.css';
import '../../i18n/catalogue/later/settings-about';

const TITLE_ID = 'settings-about-title';

export default function AboutTab() {
  const server = baseUrl();
  const appHost = isAppHost();
  return (
    <section className="settings-tab" aria-labelledby={TITLE_ID}>
      <SectionHead id={TITLE_ID} title={translate('settings.tab.about')} />
      <SettingsRow label={translate('settings.about.version')}>
        <span className="settings-about__value">{buildConfig.appVersion}</span>
      </SettingsRow>
      <SettingsRow
        label={translate('settings.about.server')}
        hint={translate('settings.about.serverHint')}
      >
        <code className="settings-about__server">{server}</code>
        <CopyButton
          text={server}
          ariaLabel={translate('settings.about.copyServer')}
          className="button button-small"
        />
      </SettingsRow>
      <SettingsRow
        label={translate('settings.tab.clients')}
        hint={translate(appHost ? 'settings.about.clientsHintShell' : 'settings.about.clientsHint')}
      >
        <a className="button button-small" href={routeHref('/settings/clients')}>
          {translate(appHost ? 'settings.clients.shell.check' : 'settings.about.getApps')}
        </a>
      </SettingsRow>
    </section>
  );
}
