// What the browser's user agent tells about the device, for the apps tab.
const IN_APP = /MicroMessenger|\bQQ\/|Lark|Feishu|DingTalk|Weibo|AlipayClient|aweme|NewsArticle/i;
const CHROMIUM = /(?:Chrome|Chromium|Edg)\/\d/;
const NOT_DESKTOP = /Android|Mobile|iPhone|iPad|OpenHarmony|OPR\//i;

const agent = () => (typeof navigator === 'undefined' ? '' : navigator.userAgent);

/** A desktop Chrome, Chromium or Edge, where the browser extension installs. */
export function isDesktopChromium(ua: string = agent()): boolean {
  return !IN_APP.test(ua) && CHROMIUM.test(ua) && !NOT_DESKTOP.test(ua);
}

export type UaPlatform = 'android' | 'windows' | 'apple' | 'other';

export function uaPlatform(ua: string = agent()): UaPlatform {
  if (/Android/i.test(ua) && !/OpenHarmony/i.test(ua)) return 'android';
  if (/Windows NT/i.test(ua)) return 'windows';
  if (/iPhone|iPad|iPod|Macintosh|Mac OS X/i.test(ua)) return 'apple';
  return 'other';
}
