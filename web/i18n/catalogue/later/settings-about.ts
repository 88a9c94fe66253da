import { addFamily } from '../index';
import type { Family, KeysOf } from '../types';

// The About tab and the words it shares with the Apps tab.
const texts = {
  'settings.about.version': { zh: '版本', en: 'Version' },
  'settings.about.server': { zh: '服务器地址', en: 'Server address' },
  'settings.about.serverHint': {
    zh: '命令行、MCP 和脚本连接的也是这个地址',
    en: 'The CLI, MCP and your scripts connect to this address too.',
  },
  'settings.about.copyServer': { zh: '复制服务器地址', en: 'Copy server address' },
  'settings.about.clientsHint': {
    zh: '在手机、电脑和浏览器扩展里使用 Pennory',
    en: 'Use Pennory on your phone, your computer and in the browser extension.',
  },
  'settings.about.clientsHintShell': {
    zh: '查看这个应用的版本，检查有没有更新',
    en: "See this app's version and check for updates.",
  },
  'settings.about.getApps': { zh: '获取客户端', en: 'Get the apps' },
  'settings.clients.shell.check': { zh: '检查更新', en: 'Check for updates' },
} as const satisfies Family;

export default addFamily(texts);

declare module '../types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
