import { buildConfig } from '../../../core/buildConfig';
import { addFamily } from '../index';
import type { Family, KeysOf } from '../types';

// Sign-in and the pieces every account screen shares (page frame, password
// field and rules, e-mail check, resend).
const texts = {
  'auth.logoLabel': { zh: 'Pennory，返回登录', en: 'Pennory, back to sign in' },
  'auth.foot.about': { zh: '了解Pennory', en: 'About Pennory' },
  'auth.foot.apps': { zh: '下载客户端', en: 'Apps' },
  'auth.foot.version': { zh: '版本 {version}', en: 'v{version}' },
  'auth.foot.siteTitle': { zh: '本站使用的外观', en: 'Appearance used by this site' },
  'auth.pw.min': { zh: '至少 6 个字符', en: 'At least 6 characters' },
  'auth.pw.max': { zh: '不超过 128 个字符', en: 'No more than 128 characters' },
  'auth.pw.met': { zh: '，已满足', en: ', met' },
  'auth.pw.unmet': { zh: '，未满足', en: ', not met' },
  'auth.pw.show': { zh: '显示密码', en: 'Show password' },
  'auth.pw.hide': { zh: '隐藏密码', en: 'Hide password' },
  'auth.email': { zh: '邮箱', en: 'Email' },
  'auth.password': { zh: '密码', en: 'Password' },
  'auth.signIn': { zh: '登录', en: 'Sign in' },
  'auth.signUp': { zh: '注册', en: 'Sign up' },
  'auth.emailRequired': { zh: '请输入邮箱', en: 'Enter your email.' },
  'auth.emailInvalid': {
    zh: '邮箱格式不正确，例如 name@example.com',
    en: 'Enter a valid email, like name@example.com.',
  },
  'auth.sending': { zh: '正在发送…', en: 'Sending…' },
  'auth.sendFailed': {
    zh: '发送失败，请检查网络后重试。',
    en: "Couldn't send. Check your connection and try again.",
  },
  'auth.resendIn': { zh: '{count} 秒后可重新发送', en: 'Resend in {count}s' },
  'auth.resendVerification': { zh: '重新发送验证邮件', en: 'Resend verification email' },
  'auth.login.sub': {
    zh: '把刷到的、想到的、学到的，收进一个地方。',
    en: 'Everything you find, think, and learn, in one place.',
  },
  'auth.login.noAccount': { zh: '还没有账号？{link}', en: "Don't have an account? {link}" },
  'auth.login.signUpInvite': { zh: '用邀请码注册', en: 'Sign up with an invite code' },
  'auth.login.pwRequired': { zh: '请输入密码', en: 'Enter your password.' },
  'auth.login.wrong': {
    zh: '邮箱或密码不正确，请重新输入',
    en: 'Incorrect email or password. Try again.',
  },
  'auth.login.disabled': {
    zh: '这个账号已被管理员停用。如有疑问请联系管理员',
    en: 'An admin has disabled this account. Contact your admin if you have questions.',
  },
  'auth.login.rateLimited': {
    zh: '尝试次数太多，请过几分钟再试',
    en: 'Too many attempts. Try again in a few minutes.',
  },
  'auth.login.noService': {
    zh: '这个地址上没有找到Pennory服务，请检查服务器地址',
    en: 'No Pennory server was found at this address. Check the server address.',
  },
  'auth.login.unreachable': {
    zh: '连不上这个服务器，请检查网络或服务器地址',
    en: "Can't reach this server. Check your connection or the server address.",
  },
  'auth.login.badServer': {
    zh: `服务器地址格式不对，例如 ${buildConfig.serviceUrl}`,
    en: `That server address isn't valid. Example: ${buildConfig.serviceUrl}`,
  },
  'auth.login.expired': {
    zh: '登录已过期，请重新登录。',
    en: 'Your session has expired. Sign in again.',
  },
  'auth.login.unverified': { zh: '邮箱还没有验证。', en: "Your email isn't verified yet." },
  'auth.login.resent': {
    zh: '验证邮件已重新发送到 {email}，点开邮件里的链接后再登录。没收到可以看看垃圾邮件。',
    en: "We sent a new verification email to {email}. Open the link in it, then sign in. If you don't see it, check your spam folder.",
  },
  'auth.login.openLink': {
    zh: '请点开注册时收到的验证邮件里的链接。',
    en: 'Open the link in the verification email we sent when you signed up.',
  },
  'auth.login.sendAgain': { zh: '再发一次', en: 'Send again' },
  'auth.login.forgot': { zh: '忘记密码？', en: 'Forgot password?' },
  'auth.login.signingIn': { zh: '正在登录…', en: 'Signing in…' },
  'auth.login.enterKey': { zh: '回车', en: 'Enter' },
  'auth.login.sso': { zh: '使用统一账号登录', en: 'Sign in with SSO' },
  'auth.login.advanced': { zh: '高级设置', en: 'Advanced' },
  'auth.login.server': { zh: '服务器地址', en: 'Server address' },
  'auth.login.serverHint': {
    zh: '一般不用改，连接自建服务器时再填写。',
    en: "Leave this as is unless you're connecting to a self-hosted server.",
  },
  'auth.login.resetServer': { zh: '恢复默认地址', en: 'Restore default' },
  'auth.backdrop.row1': { zh: '大模型推理优化的 7 个技巧', en: '7 tips for faster LLM inference' },
  'auth.backdrop.row2': { zh: 'Zotero 论文阅读流', en: 'Reading papers with Zotero' },
  'auth.backdrop.row3': { zh: 'RAG 召回率排查清单', en: 'RAG recall troubleshooting checklist' },
  'auth.backdrop.row4': { zh: 'vLLM Block Manager', en: 'vLLM Block Manager' },
  'auth.backdrop.row5': { zh: '从零实现 PagedAttention', en: 'PagedAttention from scratch' },
  'auth.backdrop.doc': { zh: 'KV Cache 学习笔记', en: 'KV cache study notes' },
} as const satisfies Family;

export default addFamily(texts);

declare module '../types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
