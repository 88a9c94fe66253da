import { addFamily } from '../index';
import type { Family, KeysOf } from '../types';

// The Apps tab: where to get the other clients, and this app's update check.
const texts = {
  'settings.clients.title': { zh: '客户端', en: 'Apps' },
  'settings.clients.desc': {
    zh: '在手机、电脑和浏览器里使用 Pennory，数据都在同一个账号里。',
    en: 'Use Pennory on your phone, your computer and in your browser, all with the same account.',
  },
  'settings.clients.loadingLabel': {
    zh: '正在读取最新版本信息',
    en: 'Loading the latest version info',
  },
  'settings.clients.loadError': {
    zh: '暂时读不到最新版本信息。可以直接打开下载页，安卓、Windows 安装包和浏览器扩展都在那里。',
    en: "Couldn't get the latest version info. The download page has the Android and Windows packages and the browser extension.",
  },
  'settings.clients.openDownloadPage': { zh: '打开下载页', en: 'Open the download page' },
  'settings.clients.latestReleased': {
    zh: '最新版本 {version}，{date} 发布',
    en: 'Latest version {version}, released {date}',
  },
  'settings.clients.latest': { zh: '最新版本 {version}', en: 'Latest version {version}' },
  'settings.clients.allVersions': { zh: '历史版本见{link}。', en: 'Older versions: {link}.' },
  'settings.clients.downloadPageLink': { zh: '下载页', en: 'download page' },
  'settings.clients.inUse': { zh: '正在使用', en: 'In use' },
  'settings.clients.thisDevice': { zh: '这台设备', en: 'This device' },
  'settings.clients.qrLabel': {
    zh: '下载页二维码：{url}',
    en: 'QR code of the download page: {url}',
  },
  'settings.clients.qrTitle': { zh: '用手机扫码下载', en: 'Scan with your phone' },
  'settings.clients.qrDesc': {
    zh: '用手机相机或浏览器扫一扫，打开下载页。',
    en: 'Scan with the camera or a browser on your phone to open the download page.',
  },
  'settings.clients.checksum': { zh: '校验值', en: 'Checksum' },
  'settings.clients.copySha': { zh: '复制 SHA-256', en: 'Copy SHA-256' },

  'settings.clients.android.title': { zh: '安卓', en: 'Android' },
  'settings.clients.android.sub': { zh: '安卓 {version} 及以上', en: 'Android {version} or later' },
  'settings.clients.android.subSize': {
    zh: '安卓 {version} 及以上 · {size}',
    en: 'Android {version} or later · {size}',
  },
  'settings.clients.android.download': { zh: '下载 APK', en: 'Download APK' },
  'settings.clients.android.hint': {
    zh: '安装时如果提示「未知来源」，请在系统设置里允许浏览器安装应用。',
    en: 'If Android warns about unknown sources, allow your browser to install apps in the system settings.',
  },

  'settings.clients.windows.unsigned': { zh: '未签名', en: 'Unsigned' },
  'settings.clients.windows.sub': { zh: '{os}', en: '{os}' },
  'settings.clients.windows.subSize': { zh: '{os} · {size}', en: '{os} · {size}' },
  'settings.clients.windows.defaultOs': { zh: 'Windows 10 及以上', en: 'Windows 10 or later' },
  'settings.clients.windows.download': { zh: '下载安装包', en: 'Download installer' },
  'settings.clients.windows.unsignedHint': {
    zh: '安装包还没有签名，Windows 可能提示「未知发布者」。点「更多信息」，再点「仍要运行」。',
    en: 'The installer is not signed yet, so Windows may warn about an unknown publisher. Choose "More info", then "Run anyway".',
  },
  'settings.clients.windows.smartScreenHint': {
    zh: '如果 SmartScreen 拦截，点「更多信息」，再点「仍要运行」。',
    en: 'If SmartScreen stops it, choose "More info", then "Run anyway".',
  },

  'settings.clients.apple.title': { zh: 'iPhone、iPad 和 Mac', en: 'iPhone, iPad and Mac' },
  'settings.clients.apple.sub': {
    zh: '把网页版添加到主屏幕，像应用一样打开',
    en: 'Add the web app to your Home Screen and open it like an app',
  },
  'settings.clients.apple.step1': { zh: '用 Safari 打开', en: 'Open in Safari:' },
  'settings.clients.apple.copyUrl': { zh: '复制地址', en: 'Copy address' },
  'settings.clients.apple.step2': {
    zh: '点底部的「分享」按钮。',
    en: 'Tap the Share button.',
  },
  'settings.clients.apple.step3': {
    zh: '选「添加到主屏幕」（Mac 上选「添加到程序坞」）。',
    en: 'Choose "Add to Home Screen" (on a Mac, "Add to Dock").',
  },

  'settings.clients.ext.title': {
    zh: '浏览器扩展：Pennory剪藏',
    en: 'Browser extension: Pennory Clipper',
  },
  'settings.clients.ext.fits': { zh: '适用于这个浏览器', en: 'Fits this browser' },
  'settings.clients.ext.browsersMin': {
    zh: 'Chrome / Edge {version} 及以上',
    en: 'Chrome / Edge {version} or later',
  },
  'settings.clients.ext.browsers': { zh: 'Chrome / Edge', en: 'Chrome / Edge' },
  'settings.clients.ext.desc': {
    zh: '一键把网页、选中的文字和图片存进收件箱。',
    en: 'Save pages, selected text and images to your inbox in one click.',
  },
  'settings.clients.ext.sub': { zh: '{browsers} · {desc}', en: '{browsers} · {desc}' },
  'settings.clients.ext.subSize': {
    zh: '{browsers} · {size} · {desc}',
    en: '{browsers} · {size} · {desc}',
  },
  'settings.clients.ext.step1': {
    zh: '下载 ZIP 并解压，得到 {folder} 文件夹。',
    en: 'Download the ZIP and unpack it into the {folder} folder.',
  },
  'settings.clients.ext.step1Page': {
    zh: '从下载页下载 ZIP 并解压，得到 {folder} 文件夹。',
    en: 'Get the ZIP from the download page and unpack it into the {folder} folder.',
  },
  'settings.clients.ext.step2': {
    zh: '打开 {chrome} 或 {edge}，打开右上角的「开发者模式」。',
    en: 'Open {chrome} or {edge} and turn on Developer mode.',
  },
  'settings.clients.ext.step3': {
    zh: '点「加载已解压的扩展程序」，选择 {folder} 文件夹。',
    en: 'Choose "Load unpacked" and pick the {folder} folder.',
  },
  'settings.clients.ext.step4': {
    zh: '在扩展里登录同一个账号。',
    en: 'Sign in to the same account in the extension.',
  },
  'settings.clients.ext.download': { zh: '下载扩展', en: 'Download extension' },
  'settings.clients.ext.upgradeHint': {
    zh: '升级时解压到同一个文件夹覆盖旧文件，再在扩展页点「重新加载」。',
    en: 'To upgrade, unpack over the same folder and press Reload on the extensions page.',
  },

  'settings.clients.shell.label': { zh: '这个应用', en: 'This app' },
  'settings.clients.shell.title': { zh: 'Pennory 应用', en: 'Pennory app' },
  'settings.clients.shell.titleVersion': {
    zh: 'Pennory 应用 {version}',
    en: 'Pennory app {version}',
  },
  'settings.clients.shell.checking': { zh: '正在检查…', en: 'Checking…' },
  'settings.clients.shell.latest': { zh: '已经是最新版本', en: "You're up to date" },
  'settings.clients.shell.newer': {
    zh: '有新版本 {latest}（当前 {current}）',
    en: 'Version {latest} is available (you have {current})',
  },
  'settings.clients.shell.failed': {
    zh: '检查失败，请确认网络后重试',
    en: "Couldn't check for updates. Check your connection and try again.",
  },
} as const satisfies Family;

export default addFamily(texts);

declare module '../types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
