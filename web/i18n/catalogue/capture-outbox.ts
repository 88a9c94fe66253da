import type { Family, KeysOf } from './types';

// The memo outbox: the sidebar's sync badge and the outbox panel.
const texts = {
  'shell.sync.title': {
    zh: '{count} 条速记待同步',
    en: '{count} quick notes waiting to sync',
    enOne: '1 quick note waiting to sync',
  },
  'shell.sync.syncing': { zh: '正在同步 {count} 条', en: 'Syncing {count}' },
  'shell.sync.failed': { zh: '{count} 条同步失败', en: '{count} failed to sync' },
  'shell.sync.pending': { zh: '{count} 条待同步', en: '{count} waiting to sync' },
  'memo.outbox.aria': { zh: '待同步', en: 'Waiting to sync' },
  'memo.outbox.count': { zh: '待同步 {count} 条', en: '{count} waiting to sync' },
  'memo.outbox.uploading': { zh: '正在上传…', en: 'Uploading…' },
  'memo.outbox.stored': {
    zh: '已存在本机，联网后自动上传',
    en: 'Saved on this device. Uploads when you’re back online.',
  },
  'memo.outbox.uploadingShort': { zh: '上传中', en: 'Uploading' },
  'memo.outbox.retryNow': { zh: '立即重试', en: 'Retry now' },
  'memo.outbox.rejected': { zh: '服务器拒绝：{error}', en: 'Rejected by server: {error}' },
  'memo.outbox.retry': { zh: '再试', en: 'Retry' },
  'memo.outbox.discard': { zh: '丢弃这条', en: 'Discard' },
  'memo.outbox.otherAccount': {
    zh: '属于另一个账号，该账号在本机登录后才会上传',
    en: 'Belongs to another account. Uploads when that account signs in on this device.',
  },
} as const satisfies Family;

export default texts;

declare module './types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
