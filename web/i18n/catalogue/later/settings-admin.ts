import { addFamily } from '../index';
import type { Family, KeysOf } from '../types';

// The Admin tab: sign-up and site, invite codes, users and storage limits.
const texts = {
  'settings.reg.title': { zh: '注册与站点', en: 'Sign-up and site' },
  'settings.reg.desc': {
    zh: '决定谁能注册账号，以及站点显示的名字。',
    en: 'Choose who can create an account and what the site is called.',
  },
  'settings.reg.loadFailed': { zh: '站点设置加载失败', en: "Couldn't load site settings" },
  'settings.reg.mode': { zh: '注册方式', en: 'Sign-up' },
  'settings.reg.invite': { zh: '邀请码', en: 'Invite only' },
  'settings.reg.open': { zh: '开放', en: 'Open' },
  'settings.reg.closed': { zh: '关闭', en: 'Closed' },
  'settings.reg.inviteDesc': {
    zh: '凭邀请码注册：登录页显示「用邀请码注册」，只有拿到邀请链接或邀请码的人能注册。',
    en: 'Invite only: the sign-in page shows "Sign up with an invite code", and only people with an invite link or code can sign up.',
  },
  'settings.reg.openDesc': {
    zh: '开放注册：任何人都能用邮箱注册（仍需验证邮箱）。填了有效邀请码也会计入使用次数。',
    en: 'Open: anyone can sign up with an email address (email verification still required). A valid invite code, if entered, still counts as a use.',
  },
  'settings.reg.closedDesc': {
    zh: '关闭注册：登录页不显示注册入口，已有账号不受影响。',
    en: "Closed: the sign-in page hides sign-up. Existing accounts aren't affected.",
  },
  'settings.reg.inviteDone': { zh: '已改为凭邀请码注册', en: 'Sign-up now needs an invite code' },
  'settings.reg.openDone': { zh: '已开放注册', en: 'Sign-up is now open' },
  'settings.reg.closedDone': { zh: '已关闭注册', en: 'Sign-up is now closed' },
  'settings.reg.siteName': { zh: '站点名称', en: 'Site name' },
  'settings.reg.siteNameHint': {
    zh: '显示在登录页和浏览器标题上',
    en: 'Shown on the sign-in page and in the browser title.',
  },
  'settings.reg.siteNameSaved': { zh: '站点名称已保存', en: 'Site name saved' },

  'settings.invites.title': { zh: '邀请码', en: 'Invite codes' },
  'settings.invites.desc': {
    zh: '把邀请链接或邀请码发给想邀请的人，对方用它注册账号。',
    en: 'Send an invite link or code to the people you want to invite; they use it to sign up.',
  },
  'settings.invites.create': { zh: '生成邀请码', en: 'New invite code' },
  'settings.invites.loadFailed': { zh: '邀请码加载失败', en: "Couldn't load invite codes" },
  'settings.invites.emptyTitle': { zh: '还没有邀请码', en: 'No invite codes yet' },
  'settings.invites.emptyDesc': {
    zh: '生成一个邀请码，把链接发给想邀请的人。',
    en: 'Create an invite code and send its link to the person you want to invite.',
  },
  'settings.invites.noneActive': { zh: '没有可用的邀请码', en: 'No active invite codes' },
  'settings.invites.showInactive': {
    zh: '显示已失效的 {count} 个',
    en: 'Show {count} inactive codes',
    enOne: 'Show {count} inactive code',
  },
  'settings.invites.showActive': { zh: '只看可用的', en: 'Show active codes only' },
  'settings.invites.state.active': { zh: '可用', en: 'Active' },
  'settings.invites.state.usedUp': { zh: '已用完', en: 'Used up' },
  'settings.invites.state.expired': { zh: '已过期', en: 'Expired' },
  'settings.invites.state.revoked': { zh: '已作废', en: 'Revoked' },
  'settings.invites.usedCount': { zh: '已用 {used}/{max} 次', en: 'Used {used} of {max}' },
  'settings.invites.expiredAt': { zh: '{time}过期', en: 'Expired {time}' },
  'settings.invites.validUntil': { zh: '有效期至 {date}', en: 'Valid until {date}' },
  'settings.invites.usedBy': {
    zh: '{count} 个账号用它注册',
    en: '{count} accounts signed up with it',
    enOne: '{count} account signed up with it',
  },
  'settings.invites.signedUpAt': { zh: '{time}注册', en: 'signed up {time}' },
  'settings.invites.usedByExisting': {
    zh: '另有 {count} 次用已注册的邮箱提交，没有新建账号，也计入使用次数。',
    en: '{count} more uses came from already-registered emails. No new account was created, but they still count.',
    enOne:
      '{count} more use came from an already-registered email. No new account was created, but it still counts.',
  },
  'settings.invites.copyLink': { zh: '复制邀请链接', en: 'Copy invite link' },
  'settings.invites.linkCopied': { zh: '链接已复制', en: 'Link copied' },
  'settings.invites.copyCode': { zh: '复制邀请码', en: 'Copy code' },
  'settings.invites.linkLabel': { zh: '邀请链接', en: 'Invite link' },
  'settings.invites.codeOnly': {
    zh: '这个应用里没有服务器的公开地址，请把邀请码发给对方，在注册页填写。',
    en: "This app doesn't know the server's public address. Send the code; it's entered on the sign-up page.",
  },
  'settings.invites.revoke': { zh: '作废', en: 'Revoke' },
  'settings.invites.revokeLabel': { zh: '作废邀请码 {code}', en: 'Revoke invite code {code}' },
  'settings.invites.revokeTitle': { zh: '作废这个邀请码？', en: 'Revoke this invite code?' },
  'settings.invites.revokeMessage': {
    zh: '作废后，{code} 和它的邀请链接不能再用来注册。已经用它注册的账号不受影响。',
    en: "{code} and its invite link can no longer be used to sign up. Accounts already created with it aren't affected.",
  },
  'settings.invites.revoked': { zh: '已作废 {code}', en: 'Revoked {code}' },
  'settings.invites.revokeFailed': { zh: '作废失败：{error}', en: "Couldn't revoke: {error}" },
  'settings.invites.maxUses': { zh: '可用次数', en: 'Uses' },
  'settings.invites.maxUsesHint': { zh: '1 到 100 之间的整数', en: 'A whole number from 1 to 100' },
  'settings.invites.days': { zh: '有效天数', en: 'Valid for (days)' },
  'settings.invites.daysHint': { zh: '1 到 90 之间的整数', en: 'A whole number from 1 to 90' },
  'settings.invites.note': { zh: '备注', en: 'Note' },
  'settings.invites.notePlaceholder': { zh: '例如：给小王', en: 'For example: for Sam' },
  'settings.invites.generate': { zh: '生成', en: 'Create' },
  'settings.invites.createFailed': {
    zh: '生成失败：{error}',
    en: "Couldn't create the invite code: {error}",
  },
  'settings.invites.createdTitle': { zh: '邀请码已生成', en: 'Invite code created' },
  'settings.invites.createdMessage': {
    zh: '可以注册 {count} 次，{date} 前有效。',
    en: 'It can be used {count} times until {date}.',
    enOne: 'It can be used once until {date}.',
  },

  'settings.users.title': { zh: '用户', en: 'Users' },
  'settings.users.desc': {
    zh: '管理账号的角色、状态、邮箱验证和存储空间。',
    en: 'Manage roles, account state, email verification and storage of each account.',
  },
  'settings.users.loadFailed': { zh: '用户列表加载失败', en: "Couldn't load users" },
  'settings.users.emptyTitle': { zh: '还没有用户', en: 'No users yet' },
  'settings.users.emptyDesc': {
    zh: '有人注册后会出现在这里。',
    en: 'People show up here once they sign up.',
  },
  'settings.users.me': { zh: '我', en: 'You' },
  'settings.users.disabled': { zh: '已停用', en: 'Disabled' },
  'settings.users.unverified': { zh: '邮箱未验证', en: 'Email not verified' },
  'settings.users.lastLogin': { zh: '{time}登录', en: 'Signed in {time}' },
  'settings.users.neverLoggedIn': { zh: '从未登录', en: 'Never signed in' },
  'settings.users.joined': { zh: '{date} 加入', en: 'Joined {date}' },
  'settings.users.imagesUsage': { zh: '图片 {used}/{total}', en: 'Images {used} of {total}' },
  'settings.users.imagesUsageCustom': {
    zh: '图片 {used}/{total}（单独设置）',
    en: 'Images {used} of {total} (custom)',
  },
  'settings.users.filesUsage': { zh: '文件 {used}/{total}', en: 'Files {used} of {total}' },
  'settings.users.filesUsageCustom': {
    zh: '文件 {used}/{total}（单独设置）',
    en: 'Files {used} of {total} (custom)',
  },
  'settings.users.actionsLabel': { zh: '{email} 的操作', en: 'Actions for {email}' },
  'settings.users.demote': { zh: '取消管理员', en: 'Remove admin' },
  'settings.users.demoteTitle': { zh: '取消管理员身份？', en: 'Remove admin rights?' },
  'settings.users.demoteMessage': {
    zh: '{email} 将变为普通成员，下次登录后不再看到「管理」。',
    en: "{email} becomes a regular member and won't see Admin after signing in again.",
  },
  'settings.users.demoteDone': {
    zh: '{email} 已变为普通成员',
    en: '{email} is now a regular member',
  },
  'settings.users.promote': { zh: '设为管理员', en: 'Make admin' },
  'settings.users.promoteTitle': { zh: '设为管理员？', en: 'Make this user an admin?' },
  'settings.users.promoteMessage': {
    zh: '{email} 将能管理邀请码、用户、注册方式和站点外观。对方重新登录后生效。',
    en: '{email} will be able to manage invite codes, users, sign-up, and the site appearance. Takes effect after they sign in again.',
  },
  'settings.users.promoteDone': { zh: '{email} 已成为管理员', en: '{email} is now an admin' },
  'settings.users.verify': { zh: '标记邮箱已验证', en: 'Mark email as verified' },
  'settings.users.verifyTitle': { zh: '标记邮箱已验证？', en: 'Mark this email as verified?' },
  'settings.users.verifyMessage': {
    zh: '确认 {email} 确实属于对方后再标记。标记后对方可以直接登录。',
    en: "Only do this if you're sure {email} belongs to them. They can then sign in right away.",
  },
  'settings.users.verifyDone': { zh: '{email} 的邮箱已标记为验证', en: '{email} is now verified' },
  'settings.users.imageQuota': { zh: '图片空间上限', en: 'Image storage limit' },
  'settings.users.fileQuota': { zh: '文件空间上限', en: 'File storage limit' },
  'settings.users.disable': { zh: '停用账号', en: 'Disable account' },
  'settings.users.disableTitle': { zh: '停用这个账号？', en: 'Disable this account?' },
  'settings.users.disableMessage': {
    zh: '{email} 会立即退出所有设备、不能再登录。笔记数据保留，可以随时重新启用。',
    en: '{email} will be signed out on all devices and blocked from signing in. Their notes are kept, and you can re-enable the account anytime.',
  },
  'settings.users.disableDone': { zh: '已停用 {email}', en: 'Disabled {email}' },
  'settings.users.enable': { zh: '重新启用', en: 'Enable account' },
  'settings.users.enableTitle': { zh: '重新启用这个账号？', en: 'Enable this account again?' },
  'settings.users.enableMessage': {
    zh: '{email} 可以重新登录，笔记都还在。',
    en: '{email} can sign in again; their notes are all still there.',
  },
  'settings.users.enableDone': { zh: '已重新启用 {email}', en: 'Enabled {email}' },

  'settings.quota.limit': { zh: '上限（GB）', en: 'Limit (GB)' },
  'settings.quota.imagesHint': {
    zh: '0.1 到 1024 GB；超过后不能再上传图片',
    en: 'From 0.1 to 1024 GB. Image uploads stop once it is reached.',
  },
  'settings.quota.filesHint': {
    zh: '0.1 到 16384 GB；超过后不能再上传文件',
    en: 'From 0.1 to 16384 GB. File uploads stop once it is reached.',
  },
  'settings.quota.reset': { zh: '恢复默认', en: 'Use default' },
  'settings.quota.range': {
    zh: '请输入 0.1 到 {max} 之间的数字（单位 GB）',
    en: 'Enter a number from 0.1 to {max} (GB).',
  },
  'settings.quota.imagesSaved': {
    zh: '已更新 {email} 的图片空间上限',
    en: 'Image storage limit updated for {email}',
  },
  'settings.quota.filesSaved': {
    zh: '已更新 {email} 的文件空间上限',
    en: 'File storage limit updated for {email}',
  },
} as const satisfies Family;

export default addFamily(texts);

declare module '../types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
