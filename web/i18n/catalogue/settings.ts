import type { Family, KeysOf } from './types';

// The settings frame, the account tab, and texts every settings tab shares.
const texts = {
  'settings.title': { zh: '设置', en: 'Settings' },
  'settings.navLabel': { zh: '设置分区', en: 'Settings sections' },
  'settings.tab.account': { zh: '账号', en: 'Account' },
  'settings.tab.appearance': { zh: '外观', en: 'Appearance' },
  'settings.tab.tokens': { zh: 'API 令牌', en: 'API tokens' },
  'settings.tab.admin': { zh: '管理', en: 'Admin' },
  'settings.tab.clients': { zh: '客户端', en: 'Apps' },
  'settings.tab.about': { zh: '关于', en: 'About' },
  'settings.done': { zh: '完成', en: 'Done' },
  'settings.optional': { zh: '可选', en: 'Optional' },
  'settings.saveFailed': { zh: '保存失败：{error}', en: "Couldn't save: {error}" },
  'settings.loadFailedWith': { zh: '读取失败：{error}', en: "Couldn't load: {error}" },
  'settings.createdAt': { zh: '创建于 {time}', en: 'Created: {time}' },
  'settings.copyFailed': {
    zh: '复制失败，请手动选择',
    en: "Couldn't copy. Select and copy it manually.",
  },
  'settings.role.admin': { zh: '管理员', en: 'Admin' },
  'settings.role.member': { zh: '成员', en: 'Member' },
  'settings.account.nameTooLong': {
    zh: '昵称最多 50 个字符',
    en: 'Display name can be up to 50 characters.',
  },
  'settings.account.nameSaved': { zh: '昵称已保存', en: 'Display name saved' },
  'settings.account.loadingUser': { zh: '正在读取账号信息…', en: 'Loading account…' },
  'settings.account.name': { zh: '昵称', en: 'Display name' },
  'settings.account.nameHint': {
    zh: '显示在侧栏的头像旁。头像取昵称的第一个字。',
    en: 'Shown next to your avatar in the sidebar. Your avatar uses its first character.',
  },
  'settings.account.email': { zh: '邮箱', en: 'Email' },
  'settings.account.emailHint': {
    zh: '登录和找回密码用。暂不支持在这里修改。',
    en: "Used to sign in and reset your password. It can't be changed here yet.",
  },
  'settings.account.createdAt': { zh: '注册时间', en: 'Joined' },
  'settings.account.imageStorage': { zh: '图片空间', en: 'Image storage' },
  'settings.account.imageStorageHint': {
    zh: '按原图计算，同一张图用在多处只算一次；缩略图不计。需要更多空间请联系管理员。',
    en: 'Counts original images once, even if used in several places; thumbnails are free. Contact your admin for more space.',
  },
  'settings.account.password': { zh: '密码', en: 'Password' },
  'settings.account.passwordHint': {
    zh: '修改后，其他设备上的登录会退出，API 令牌全部失效，本机保持登录。',
    en: "After you change it, other devices are signed out and every API token stops working. You'll stay signed in here.",
  },
  'settings.account.changePassword': { zh: '修改密码', en: 'Change password' },
  'settings.account.signOut': { zh: '退出登录', en: 'Sign out' },
  'settings.account.signOutHint': {
    zh: '本机未同步的速记会保留，下次登录后继续上传。',
    en: 'Unsynced quick notes on this device are kept and upload after you sign in again.',
  },
  'settings.account.signOutTitle': { zh: '退出登录？', en: 'Sign out?' },
  'settings.account.signOutMessage': {
    zh: '将退出 {email}。本机未同步的速记会保留，下次登录后继续上传。',
    en: "You'll be signed out of {email}. Unsynced quick notes on this device are kept and upload after you sign in again.",
  },
  'settings.account.signOutMessageCurrent': {
    zh: '将退出当前账号。本机未同步的速记会保留，下次登录后继续上传。',
    en: "You'll be signed out of this account. Unsynced quick notes on this device are kept and upload after you sign in again.",
  },
  'settings.account.staleAdmin': {
    zh: '你是管理员，但当前登录没有管理权限（多为旧版本留下的登录）。退出后重新登录即可看到「管理」。',
    en: "You're an admin, but this session doesn't have admin access (usually left over from an older version). Sign out and back in to see Admin.",
  },
  'settings.storage.imagesUsedLabel': { zh: '图片空间已用', en: 'Image storage used' },
  'settings.storage.filesUsedLabel': { zh: '文件空间已用', en: 'File storage used' },
  'settings.storage.used': { zh: '已用 {used}，共 {total}', en: '{used} of {total} used' },
  'settings.storage.images': { zh: '{count} 张', en: '{count} images', enOne: '{count} image' },
  'settings.storage.files': { zh: '{count} 个文件', en: '{count} files', enOne: '{count} file' },
  'settings.storage.almostFull': { zh: '空间快用完了', en: 'Almost full' },
  'settings.storage.over80': { zh: '已用 80% 以上', en: 'Over 80% used' },
  'settings.password.curRequired': { zh: '请输入当前密码', en: 'Enter your current password.' },
  'settings.password.rulesNotMet': {
    zh: '新密码还不符合下面的规则',
    en: "The new password doesn't meet the rules below yet.",
  },
  'settings.password.same': {
    zh: '新密码不能和当前密码一样',
    en: 'The new password must be different from the current one.',
  },
  'settings.password.changed': {
    zh: '密码已修改，其他设备上的登录已退出，API 令牌已失效',
    en: 'Password changed. Other devices have been signed out and API tokens no longer work.',
  },
  'settings.password.failed': {
    zh: '修改失败：{error}。输入的内容已保留，可以重试',
    en: "Couldn't change the password: {error}. Your input is kept, so you can try again.",
  },
  'settings.password.save': { zh: '保存新密码', en: 'Save new password' },
  'settings.password.current': { zh: '当前密码', en: 'Current password' },
  'settings.password.new': { zh: '新密码', en: 'New password' },
} as const satisfies Family;

export default texts;

declare module './types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
