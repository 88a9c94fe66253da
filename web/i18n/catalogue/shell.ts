import type { Family, KeysOf } from './types';

// The frame: skip link, sidebar, tab bar, dialogs, toasts and the error screen.
const texts = {
  'shell.logo': { zh: 'P', en: 'P' },
  'shell.skipToMain': { zh: '跳到主要内容', en: 'Skip to main content' },
  'shell.error.title': { zh: '页面出了点问题', en: 'Something went wrong' },
  'shell.error.desc': {
    zh: '重新加载后可以继续使用，已自动保存的内容不会丢失。',
    en: 'Reload to keep working. Anything already autosaved is safe.',
  },
  'shell.error.reload': { zh: '重新加载', en: 'Reload' },
  'shell.dialog.working': { zh: '处理中…', en: 'Working…' },
  'shell.toast.dismiss': { zh: '关闭提示', en: 'Dismiss' },
  'nav.main': { zh: '主导航', en: 'Main navigation' },
  'nav.brand': { zh: 'Pennory，回到收件箱', en: 'Pennory, go to Inbox' },
  'nav.inbox': { zh: '收件箱', en: 'Inbox' },
  'nav.memo': { zh: '速记', en: 'Quick notes' },
  'nav.files': { zh: '文件', en: 'Files' },
  'nav.share': { zh: '保存分享', en: 'Save shared' },
  'nav.spaces': { zh: '知识库', en: 'Spaces' },
  'nav.tags': { zh: '标签', en: 'Tags' },
  'nav.shortcut': { zh: '快捷键 {keys}', en: 'Shortcut: {keys}' },
  'nav.newSpace': { zh: '新建知识库', en: 'New space' },
  'nav.firstSpace': { zh: '新建第一个知识库', en: 'Create your first space' },
  'nav.spaceActions': { zh: '「{name}」的操作', en: 'Actions for {name}' },
  'nav.deleteSpace': { zh: '删除知识库', en: 'Delete space' },
  'nav.showLess': { zh: '收起', en: 'Show less' },
  'nav.allTags': { zh: '全部 {count} 个标签', en: 'All {count} tags' },
  'nav.checkUpdates': { zh: '检查更新', en: 'Check for updates' },
  'nav.getApps': { zh: '下载客户端', en: 'Get the apps' },
  'nav.getAppsTitle': {
    zh: '下载客户端：安卓、Windows，以及 iPhone、Mac 的用法',
    en: 'Get the apps for Android and Windows, or see how to use Pennory on iPhone and Mac',
  },
  'nav.account': { zh: '账号', en: 'Account' },
  'nav.accountOf': { zh: '账号：{name}', en: 'Account: {name}' },
  'nav.userTitle': { zh: '{name}（{email}）', en: '{name} ({email})' },
  'nav.settings': { zh: '设置', en: 'Settings' },
  'nav.badgeCount': { zh: '{count} 条', en: '{count} in Inbox' },
  'nav.badgePending': { zh: '{count} 条待同步', en: '{count} waiting to sync' },
} as const satisfies Family;

export default texts;

declare module './types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
