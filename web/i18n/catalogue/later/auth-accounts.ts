import { addFamily } from '../index';
import type { Family, KeysOf } from '../types';

// Registration, e-mail verification and password reset.
const texts = {
  'auth.backToLogin': { zh: '返回登录', en: 'Back to sign in' },
  'auth.goLogin': { zh: '去登录', en: 'Sign in' },
  'auth.pwInvalid': {
    zh: '密码还不符合下面的规则',
    en: "Your password doesn't meet the requirements below.",
  },
  'auth.offline': {
    zh: '连不上服务器，请检查网络后重试',
    en: "Can't reach the server. Check your connection and try again.",
  },
  'auth.unreachable': { zh: '连不上服务器', en: "Can't reach the server" },
  'auth.resend': { zh: '重新发送', en: 'Resend' },
  'auth.notReceived': {
    zh: '没收到？看看垃圾邮件，或确认邮箱拼写。',
    en: "Didn't get it? Check your spam folder, or make sure the address is spelled correctly.",
  },
  'auth.mail.title': { zh: '查收验证邮件', en: 'Check your email' },
  'auth.mail.pendingTitle': {
    zh: '账号已创建，等待管理员确认',
    en: 'Account created, waiting for admin approval',
  },
  'auth.mail.pendingDesc': {
    zh: '本站没有配置邮件服务，不会发送验证邮件。请联系管理员在「设置 → 管理 → 用户」里把 {email} 标记为已验证，之后就能登录。',
    en: "This site has no email service, so we can't send a verification email. Ask an admin to mark {email} as verified in Settings → Admin → Users. Then you can sign in.",
  },
  'auth.mail.sentTo': {
    zh: '验证链接已发送到 {email}，24 小时内有效。点开邮件里的链接完成验证后就能登录。',
    en: "We sent a verification link to {email}. It's valid for 24 hours. Open it to verify your email, then sign in.",
  },
  'auth.mail.resentHint': {
    zh: '已重新发送。没收到？看看垃圾邮件，或确认邮箱拼写。',
    en: "Sent again. Didn't get it? Check your spam folder, or make sure the address is spelled correctly.",
  },
  'auth.mail.resendFailedHint': {
    zh: '重新发送失败，请检查网络后再试。没收到？看看垃圾邮件，或确认邮箱拼写。',
    en: "Couldn't resend. Check your connection and try again. Still nothing? Check your spam folder, or make sure the address is spelled correctly.",
  },
  'auth.reg.inviteRequired': { zh: '请输入邀请码', en: 'Enter your invite code.' },
  'auth.reg.inviteInvalid': {
    zh: '邀请码无效、已用完或已过期。请向邀请你的人要一个新的',
    en: 'This invite code is invalid, used up, or expired. Ask the person who invited you for a new one.',
  },
  'auth.reg.closedNow': {
    zh: '本站刚刚关闭了注册，请联系管理员',
    en: 'Sign-ups on this site were just closed. Contact your admin.',
  },
  'auth.reg.offline': {
    zh: '连不上服务器，请检查网络后重试。填写的内容已保留',
    en: "Can't reach the server. Check your connection and try again. Your entries have been kept.",
  },
  'auth.reg.keptRetry': {
    zh: '{error}。填写的内容已保留，可以重试',
    en: '{error} Your entries have been kept, so you can try again.',
  },
  'auth.reg.doneTitle': { zh: '注册成功', en: "You're signed up" },
  'auth.reg.doneSub': { zh: '还差一步：验证邮箱', en: 'One more step: verify your email' },
  'auth.reg.loading': { zh: '正在读取注册设置…', en: 'Loading sign-up settings…' },
  'auth.reg.loadFailed': {
    zh: '暂时读不到本站的注册设置，请检查网络后重试。',
    en: "Couldn't load this site's sign-up settings. Check your connection and try again.",
  },
  'auth.reg.closed': { zh: '本站暂不开放注册', en: 'Sign-ups are closed' },
  'auth.reg.closedDesc': {
    zh: '需要账号的话，请联系管理员。',
    en: 'To get an account, contact your admin.',
  },
  'auth.reg.titleSite': { zh: '注册「{name}」', en: 'Sign up for {name}' },
  'auth.reg.titleDefault': { zh: '注册Pennory', en: 'Sign up for Pennory' },
  'auth.reg.subInvite': {
    zh: '本站凭邀请码注册。',
    en: 'You need an invite code to sign up here.',
  },
  'auth.reg.subOpen': {
    zh: '用邮箱注册，注册后需要验证邮箱。',
    en: "Sign up with your email. You'll need to verify it afterward.",
  },
  'auth.reg.haveAccount': { zh: '已有账号？{link}', en: 'Already have an account? {link}' },
  'auth.reg.invite': { zh: '邀请码', en: 'Invite code' },
  'auth.reg.inviteFromLink': {
    zh: '已从邀请链接自动填入。',
    en: 'Filled in from your invite link.',
  },
  'auth.reg.inviteHint': {
    zh: '12 位字母和数字，向邀请你的人索取。',
    en: '12 letters and numbers. Get one from the person who invited you.',
  },
  'auth.reg.emailHint': {
    zh: '用于登录和找回密码，会收到一封验证邮件。',
    en: "Used to sign in and reset your password. We'll send you a verification email.",
  },
  'auth.reg.name': { zh: '昵称', en: 'Display name' },
  'auth.reg.optional': { zh: '可选', en: 'Optional' },
  'auth.reg.nameHint': {
    zh: '显示在侧栏头像旁，之后可以在设置里改。',
    en: 'Shown next to your avatar in the sidebar. You can change it later in Settings.',
  },
  'auth.reg.submitting': { zh: '正在注册…', en: 'Signing up…' },
  'auth.resendBox.label': { zh: '注册用的邮箱', en: 'Email you signed up with' },
  'auth.resendBox.seconds': { zh: '{count} 秒', en: '{count}s' },
  'auth.resendBox.sent': {
    zh: '如果这个邮箱已注册且尚未验证，新的验证邮件已经发出，24 小时内有效。',
    en: "If this email is registered and not yet verified, we've sent a new verification email. It's valid for 24 hours.",
  },
  'auth.resendBox.submit': { zh: '重新发送验证邮件', en: 'Resend' },
  'auth.resendBox.hint': {
    zh: '会给这个邮箱发一封新的验证邮件。',
    en: "We'll send a new verification email to this address.",
  },
  'auth.verify.title': { zh: '验证邮箱', en: 'Verify email' },
  'auth.verify.working': { zh: '正在验证…', en: 'Verifying…' },
  'auth.verify.ok': { zh: '邮箱已验证', en: 'Email verified' },
  'auth.verify.open': { zh: '进入Pennory', en: 'Open Pennory' },
  'auth.verify.okDesc': {
    zh: '现在可以用这个邮箱和密码登录了。',
    en: 'You can now sign in with this email and password.',
  },
  'auth.verify.expired': { zh: '验证链接已过期', en: 'Verification link expired' },
  'auth.verify.expiredDesc': {
    zh: '验证链接 24 小时内有效。填写注册用的邮箱，重新发一封。',
    en: 'Verification links are valid for 24 hours. Enter the email you signed up with to get a new one.',
  },
  'auth.verify.invalid': { zh: '验证链接无效', en: 'Invalid verification link' },
  'auth.verify.usedDesc': {
    zh: '这个链接可能已经用过了（邮箱也许已经验证好，可以直接登录），或者复制时不完整。',
    en: 'This link may have been used already (your email might already be verified, so try signing in), or it was copied incompletely.',
  },
  'auth.verify.missingDesc': {
    zh: '链接里缺少验证信息，请从邮件里重新打开完整的链接。',
    en: 'This link is missing verification details. Open the full link from the email again.',
  },
  'auth.verify.network': { zh: '暂时无法验证', en: "Can't verify right now" },
  'auth.verify.networkDesc': {
    zh: '连不上服务器，链接还没有被使用，联网后重试即可。',
    en: "Can't reach the server. The link hasn't been used yet, so just try again when you're online.",
  },
  'auth.forgot.title': { zh: '找回密码', en: 'Forgot password' },
  'auth.forgot.noMail': {
    zh: '本站暂不支持自助找回密码',
    en: "Password reset isn't available on this site",
  },
  'auth.forgot.noMailDesc': {
    zh: '本站没有配置邮件服务，无法发送重置链接。请联系管理员帮你处理。',
    en: "This site has no email service, so we can't send a reset link. Ask your admin for help.",
  },
  'auth.forgot.sentTitle': { zh: '查收重置邮件', en: 'Check your email' },
  'auth.forgot.sentDesc': {
    zh: '如果 {email} 注册过，重置密码的链接已经发出，30 分钟内有效，只能使用一次。',
    en: "If {email} has an account, we've sent a password reset link. It's valid for 30 minutes and works only once.",
  },
  'auth.forgot.sub': {
    zh: '输入注册用的邮箱，我们会发一封重置密码的邮件。',
    en: "Enter the email you signed up with and we'll send you a reset link.",
  },
  'auth.forgot.remembered': { zh: '想起来了？{link}', en: 'Remembered it? {link}' },
  'auth.forgot.submit': { zh: '发送重置邮件', en: 'Send reset email' },
  'auth.reset.mismatch': { zh: '两次输入的密码不一致', en: "Passwords don't match." },
  'auth.reset.keptPw': {
    zh: '{error}。输入的密码已保留',
    en: '{error} Your password entries have been kept.',
  },
  'auth.reset.again': { zh: '重新获取重置链接', en: 'Get a new reset link' },
  'auth.reset.title': { zh: '设置新密码', en: 'Set a new password' },
  'auth.reset.sub': {
    zh: '设置后，所有设备上的登录都会退出，API 令牌全部失效，需要用新密码重新登录。',
    en: "You'll be signed out on all devices, every API token stops working, and you'll need to sign in again with the new password.",
  },
  'auth.reset.ok': { zh: '密码已重置', en: 'Password reset' },
  'auth.reset.loginNew': { zh: '用新密码登录', en: 'Sign in with new password' },
  'auth.reset.okDesc': {
    zh: '所有设备上的登录都已退出，API 令牌已失效，请用新密码重新登录。',
    en: "You've been signed out on all devices and your API tokens no longer work. Sign in with your new password.",
  },
  'auth.reset.expired': { zh: '重置链接已过期', en: 'Reset link expired' },
  'auth.reset.expiredDesc': {
    zh: '重置链接 30 分钟内有效。重新获取一封就好，原来的密码没有被改动。',
    en: "Reset links are valid for 30 minutes. Just request a new one. Your password hasn't changed.",
  },
  'auth.reset.invalid': { zh: '重置链接无效', en: 'Invalid reset link' },
  'auth.reset.usedDesc': {
    zh: '这个链接已经用过，或者复制时不完整。每个重置链接只能使用一次。',
    en: 'This link has already been used or was copied incompletely. Each reset link works only once.',
  },
  'auth.reset.missingDesc': {
    zh: '链接里缺少重置信息，请从邮件里重新打开完整的链接。',
    en: 'This link is missing reset details. Open the full link from the email again.',
  },
  'auth.reset.newPw': { zh: '新密码', en: 'New password' },
  'auth.reset.confirm': { zh: '再输入一次', en: 'Confirm password' },
  'auth.reset.submit': { zh: '设置新密码', en: 'Set password' },
} as const satisfies Family;

export default addFamily(texts);

declare module '../types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
