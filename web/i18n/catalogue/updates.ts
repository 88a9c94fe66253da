import type { Family, KeysOf } from './types';

const texts = {
  'update.banner.label': { zh: '新版本提示', en: 'Update available' },
  'update.banner.title': {
    zh: 'Pennory {version} 可以更新了',
    en: 'Pennory {version} is available',
  },
  'update.banner.current': { zh: '当前 {current}', en: 'You have {current}' },
  'update.banner.currentWithNote': {
    zh: '当前 {current}。{note}',
    en: 'You have {current}. {note}',
  },
  'update.banner.launched': {
    zh: '已打开系统安装界面，点「安装」即可；装好后会自动保留登录和数据',
    en: "The system installer is open. Tap Install; you'll stay signed in and keep your data.",
  },
  'update.banner.dismiss': { zh: '这个版本不再提示', en: "Don't show again for this version" },
  'update.banner.dismissLabel': { zh: '关闭这个版本的更新提示', en: 'Dismiss this update notice' },
  'update.goDownload': { zh: '去下载', en: 'Download' },
  'update.desktop.title': {
    zh: 'Pennory {version} 已下载好',
    en: 'Pennory {version} is ready to install',
  },
  'update.desktop.sub': {
    zh: '重启即可更新；也可以稍后从托盘退出时自动安装',
    en: 'Restart to update, or it installs automatically when you quit from the tray.',
  },
  'update.desktop.failed': {
    zh: '安装没能启动，可以从托盘退出后重新打开再试',
    en: "The installer didn't start. Quit from the tray, reopen Pennory, and try again.",
  },
  'update.desktop.restart': { zh: '重启更新', en: 'Restart to update' },
  'update.desktop.later': { zh: '稍后更新', en: 'Later' },
  'update.bundle.unknown': { zh: '内置版本', en: 'Built-in version' },
  'update.bundleBar.label': { zh: '新版本已下载', en: 'Update downloaded' },
  'update.bundleBar.title': { zh: '新版本已下载好', en: 'A new version is ready' },
  'update.bundleBar.sub': { zh: '现在更新只需几秒', en: 'Updating now takes a few seconds.' },
  'update.bundleBar.now': { zh: '立即更新', en: 'Update now' },
  'update.bundleBar.later': { zh: '稍后', en: 'Later' },
  'update.install.needPermission': {
    zh: '请在打开的设置里允许「Pennory」安装应用，返回后再点一次',
    en: 'Allow Pennory to install apps in the settings that just opened, then come back and tap again.',
  },
  'update.install.badPackage': {
    zh: '安装包校验没通过，请到发布页下载',
    en: "The package didn't pass verification. Download it from the download page instead.",
  },
  'update.install.failed': {
    zh: '下载失败，请检查网络后重试，或到发布页下载',
    en: 'Download failed. Check your connection and try again, or get it from the download page.',
  },
  'update.install.progress': { zh: '下载中 {percent}%', en: 'Downloading {percent}%' },
  'update.install.downloading': { zh: '正在下载…', en: 'Downloading…' },
  'update.install.reopen': { zh: '重新打开安装界面', en: 'Open the installer again' },
  'update.install.button': { zh: '下载并安装', en: 'Download and install' },
} as const satisfies Family;

export default texts;

declare module './types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
