// How to connect the command-line client and the MCP server with a token.
import { baseUrl } from '../../core/session';
import { translate, translateRich } from '../../i18n/core';
import { CopyButton } from '../pieces/CopyButton';
import '../../i18n/catalogue/later/settings-tokens';

const CONFIG_PATH = '~/.config/pennory/config.json';
const MCP_ADD = 'claude mcp add -s user pennory -- pennory-mcp';
const MCP_ADD_WRITE = 'claude mcp add -s user pennory -e PENNORY_MCP_WRITE=1 -- pennory-mcp';
const CODEX_ADD = 'codex mcp add pennory -- pennory-mcp';

function Command({ text }: { text: string }) {
  return (
    <div className="token-command">
      <code>{text}</code>
      <CopyButton text={text} className="button button-small" />
    </div>
  );
}

export function TokenGuide({ afterCreate = false }: { afterCreate?: boolean }) {
  const loginCommand = `pennory login --base-url ${baseUrl()}`;
  return (
    <section className="token-guide" aria-labelledby="token-guide-title">
      <h3 id="token-guide-title" className="token-guide__title">
        {translate('settings.tokens.guide.title')}
      </h3>
      <ol className="token-guide__steps">
        <li>
          <p>
            {translateRich(
              afterCreate ? 'settings.tokens.guide.cliBodyNew' : 'settings.tokens.guide.cliBody',
              {
                title: <strong>{translate('settings.tokens.guide.cliTitle')}</strong>,
                path: <code>{CONFIG_PATH}</code>,
              },
            )}
          </p>
          <Command text={loginCommand} />
          <p className="token-guide__hint">
            {translateRich('settings.tokens.guide.cliHint', {
              baseUrl: <code>PENNORY_BASE_URL</code>,
              token: <code>PENNORY_TOKEN</code>,
              status: <code>pennory status</code>,
            })}
          </p>
        </li>
        <li>
          <p>
            {translateRich('settings.tokens.guide.mcpBody', {
              title: <strong>{translate('settings.tokens.guide.mcpTitle')}</strong>,
            })}
          </p>
          <Command text={MCP_ADD} />
          <p className="token-guide__hint">{translate('settings.tokens.guide.mcpWrite')}</p>
          <Command text={MCP_ADD_WRITE} />
          <p className="token-guide__hint">
            {translateRich('settings.tokens.guide.codex', { cmd: <code>{CODEX_ADD}</code> })}
          </p>
        </li>
      </ol>
      <p className="token-guide__tip">{translate('settings.tokens.guide.scopeTip')}</p>
    </section>
  );
}
