import { buildConfig } from '../../core/buildConfig';
import type { Family, KeysOf } from './types';

// The app name, the language switcher, the shared buttons and the time words.
const texts = {
  'app.name': { zh: 'Pennory', en: 'Pennory' },
  'lang.label': { zh: '语言', en: 'Language' },
  'lang.zh': { zh: '中文', en: '中文' },
  'lang.en': { zh: 'English', en: 'English' },
  'lang.hint': {
    zh: `语言选择会同步到 ${buildConfig.cookieDomain} 下的所有 Pennory 网站。`,
    en: `Your choice is shared by every Pennory site on ${buildConfig.cookieDomain}.`,
  },
  'lang.hintShell': { zh: '只在这台设备上生效。', en: 'Applies to this device only.' },
  'common.ok': { zh: '确定', en: 'OK' },
  'common.cancel': { zh: '取消', en: 'Cancel' },
  'common.save': { zh: '保存', en: 'Save' },
  'common.saving': { zh: '正在保存…', en: 'Saving…' },
  'common.saved': { zh: '已保存', en: 'Saved' },
  'common.delete': { zh: '删除', en: 'Delete' },
  'common.close': { zh: '关闭', en: 'Close' },
  'common.retry': { zh: '重试', en: 'Retry' },
  'common.loading': { zh: '正在加载…', en: 'Loading…' },
  'common.copy': { zh: '复制', en: 'Copy' },
  'common.copied': { zh: '已复制', en: 'Copied' },
  'common.edit': { zh: '编辑', en: 'Edit' },
  'common.rename': { zh: '重命名', en: 'Rename' },
  'common.more': { zh: '更多', en: 'More' },
  'common.back': { zh: '返回', en: 'Back' },
  'common.search': { zh: '搜索', en: 'Search' },
  'common.download': { zh: '下载', en: 'Download' },
  'common.loadFailed': { zh: '加载失败', en: 'Failed to load' },
  'time.justNow': { zh: '刚刚', en: 'Just now' },
  'time.todayAt': { zh: '今天 {time}', en: 'Today {time}' },
  'time.yesterdayAt': { zh: '昨天 {time}', en: 'Yesterday {time}' },
} as const satisfies Family;

export default texts;

declare module './types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
