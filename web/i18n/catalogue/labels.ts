import type { Family, KeysOf } from './types';

// Labels of record values: note kinds, note statuses and source apps.
const texts = {
  'kind.memo': { zh: '速记', en: 'Quick note' },
  'kind.clip': { zh: '收藏', en: 'Clip' },
  'kind.doc': { zh: '文档', en: 'Doc' },
  'kind.folder': { zh: '目录', en: 'Folder' },
  'list.status.inbox': { zh: '收件箱', en: 'Inbox' },
  'list.status.filed': { zh: '已归类', en: 'Filed' },
  'list.status.archived': { zh: '已归档', en: 'Archived' },
  'list.status.trash': { zh: '回收站', en: 'Trash' },
  'srcApp.wechat': { zh: '微信', en: 'WeChat' },
  'srcApp.xhs': { zh: '小红书', en: 'Xiaohongshu' },
  'srcApp.bilibili': { zh: 'B站', en: 'Bilibili' },
  'srcApp.zhihu': { zh: '知乎', en: 'Zhihu' },
  'srcApp.douyin': { zh: '抖音', en: 'Douyin' },
  'srcApp.weibo': { zh: '微博', en: 'Weibo' },
  'srcApp.youtube': { zh: 'YouTube', en: 'YouTube' },
  'srcApp.github': { zh: 'GitHub', en: 'GitHub' },
  'srcApp.juejin': { zh: '掘金', en: 'Juejin' },
  'srcApp.csdn': { zh: 'CSDN', en: 'CSDN' },
  'srcApp.sspai': { zh: '少数派', en: 'sspai' },
  'srcApp.web': { zh: '网页', en: 'Web' },
  'srcApp.manual': { zh: '手动', en: 'Manual' },
  'srcApp.agent': { zh: '助手', en: 'Assistant' },
  'srcApp.import': { zh: '导入', en: 'Imported' },
} as const satisfies Family;

export default texts;

declare module './types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
