import type { Family, KeysOf } from './types';

// Messages of failed server calls: transport, status and error-code texts.
const texts = {
  'error.network': {
    zh: '无法连接服务器，请检查网络或服务器地址',
    en: "Can't reach the server. Check your connection or the server address.",
  },
  'error.generic': { zh: '操作失败，请重试', en: 'Something went wrong. Please try again.' },
  'error.unavailable': {
    zh: '服务暂时不可用，请稍后重试',
    en: 'The service is temporarily unavailable. Please try again later.',
  },
  'error.requestFailed': { zh: '请求失败，请重试', en: 'Request failed. Please try again.' },
  'error.status.400': {
    zh: '提交的内容有误，请检查后重试',
    en: 'Some of the input is invalid. Check it and try again.',
  },
  'error.status.401': {
    zh: '登录已过期，请重新登录',
    en: 'Your session has expired. Please sign in again.',
  },
  'error.status.403': {
    zh: '当前登录没有执行此操作的权限',
    en: "You don't have permission to do this.",
  },
  'error.status.404': {
    zh: '内容不存在或已被删除',
    en: "This item doesn't exist or has been deleted.",
  },
  'error.status.409': { zh: '内容已在别处被修改', en: 'This item was changed elsewhere.' },
  'error.status.413': {
    zh: '文件太大，单张图片最大 20 MB',
    en: 'File too large. Images can be up to 20 MB.',
  },
  'error.status.429': {
    zh: '操作太频繁，请稍后再试',
    en: 'Too many requests. Please try again later.',
  },
  'error.status.501': { zh: '服务端未开启此功能', en: "This feature isn't enabled on the server." },
  'error.status.502': {
    zh: '上游服务暂时不可用，请稍后重试',
    en: 'An upstream service is temporarily unavailable. Please try again later.',
  },
  'error.code.login_disabled': {
    zh: '服务端还没有设置登录密码，暂时无法登录',
    en: "Sign-in isn't set up on the server yet.",
  },
  'error.code.move_cycle': {
    zh: '不能移动到它自己或它的子目录里',
    en: "Can't move an item into itself or one of its subfolders.",
  },
  'error.code.classifier_not_configured': {
    zh: '未配置分类服务',
    en: 'Auto-classification is not configured.',
  },
  'error.code.classifier_failed': {
    zh: '分类服务暂时不可用，请稍后重试',
    en: 'Auto-classification is temporarily unavailable. Please try again later.',
  },
  'error.code.invalid_credentials': { zh: '邮箱或密码不正确', en: 'Incorrect email or password.' },
  'error.code.email_not_verified': {
    zh: '邮箱还没有验证，请先点开验证邮件里的链接',
    en: "Your email isn't verified yet. Open the link in the verification email first.",
  },
  'error.code.account_disabled': {
    zh: '这个账号已被管理员停用',
    en: 'This account has been disabled by an administrator.',
  },
  'error.code.invalid_invite': {
    zh: '邀请码无效、已用完或已过期',
    en: 'This invite code is invalid, used up, or expired.',
  },
  'error.code.registration_closed': {
    zh: '本站暂不开放注册',
    en: 'Registration is currently closed.',
  },
  'error.code.invalid_email': { zh: '邮箱格式不正确', en: 'Invalid email address.' },
  'error.code.invalid_token': {
    zh: '链接无效或已经使用过',
    en: 'This link is invalid or has already been used.',
  },
  'error.code.token_expired': { zh: '链接已过期', en: 'This link has expired.' },
  'error.code.wrong_password': { zh: '当前密码不正确', en: 'Current password is incorrect.' },
  'error.code.rate_limited': {
    zh: '尝试次数太多，请稍后再试',
    en: 'Too many attempts. Please try again later.',
  },
  'error.code.last_admin': {
    zh: '至少要保留一个管理员',
    en: 'At least one administrator is required.',
  },
  'error.code.cannot_disable_self': {
    zh: '不能停用自己的账号',
    en: "You can't disable your own account.",
  },
  'error.code.mail_disabled': {
    zh: '本站没有配置邮件服务，暂时无法找回密码，请联系管理员',
    en: "Email isn't set up on this site, so password reset is unavailable. Please contact an administrator.",
  },
  'error.code.invalid_scope': {
    zh: '权限范围不正确，只能从读取、登记使用、写入中选择',
    en: 'Invalid scope. Choose from read, usage, and write.',
  },
  'error.code.too_many_tokens': {
    zh: '令牌太多了（最多 50 个），请先吊销不用的',
    en: 'Too many tokens (max 50). Revoke ones you no longer use.',
  },
  'error.code.invalid_password': {
    zh: '密码不符合规则：6–128 个字符',
    en: 'Password must be 6–128 characters.',
  },
  'error.code.payload_too_large': {
    zh: '文件太大，单张图片最大 20 MB',
    en: 'File too large. Images can be up to 20 MB.',
  },
  'error.code.too_many_attachments': {
    zh: '这条笔记的图片已经到上限（50 张）',
    en: 'This note has reached the image limit (50).',
  },
  'error.code.unsupported_type': {
    zh: '只能上传图片（JPEG、PNG、GIF、WebP、AVIF、HEIC、BMP）',
    en: 'Only images can be uploaded (JPEG, PNG, GIF, WebP, AVIF, HEIC, BMP).',
  },
  'error.code.too_many_transfers': {
    zh: '同时进行的上传和转存太多，请等前面的完成',
    en: 'Too many uploads and imports in progress. Wait for some to finish.',
  },
  'error.code.blocked_url': {
    zh: '这个地址不允许转存（内网或保留地址）',
    en: "This address can't be imported (private or reserved network).",
  },
  'error.code.insufficient_storage': {
    zh: '服务器磁盘空间不足，暂时不能接收文件，请联系管理员',
    en: 'The server is low on disk space and cannot accept files right now. Please contact an administrator.',
  },
  'error.code.storage_failed': {
    zh: '文件存储暂时不可用，请稍后重试',
    en: 'File storage is temporarily unavailable. Please try again later.',
  },
  'error.code.not_ready': { zh: '文件还没有准备好', en: "The file isn't ready yet." },
  'error.code.length_required': {
    zh: '上传失败：无法确定文件大小，请重试',
    en: "Upload failed: couldn't determine the file size. Please try again.",
  },
} as const satisfies Family;

export default texts;

declare module './types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
