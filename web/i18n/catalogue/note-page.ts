import type { Family, KeysOf } from './types';

const texts = {
  'note.load.notFoundTitle': {
    zh: '这条笔记不存在或已被删除',
    en: "This note doesn't exist or was deleted",
  },
  'note.load.notFoundDesc': {
    zh: '它可能已被移到回收站。',
    en: 'It may have been moved to Trash.',
  },
  'note.load.failedTitle': { zh: '笔记加载失败', en: "Couldn't load this note" },
  'note.undoFailed': { zh: '撤销失败：{error}', en: "Couldn't undo. {error}" },
  'note.deleteFailed': { zh: '删除失败：{error}', en: "Couldn't delete. {error}" },
  'note.actionFailed': { zh: '操作失败：{error}', en: 'Action failed. {error}' },
  'note.action.updateFailed': { zh: '修改失败：{error}', en: "Couldn't update. {error}" },
  'note.upload.noInline': {
    zh: '这张图片无法在正文里预览，已保存在下方「图片」里，可下载原图',
    en: "This image can't be previewed in the text. It's saved under “Images” below, where you can download the original.",
  },
  'note.upload.failed': { zh: '图片上传失败：{error}', en: 'Image upload failed. {error}' },
  'note.suggest.notConfigured': {
    zh: '未配置分类服务。可以手动「归入知识库」并添加标签。',
    en: 'Auto-classification is not configured. You can use “Move to space” and add tags yourself.',
  },
  'note.suggest.failed': { zh: '获取建议失败：{error}', en: "Couldn't get suggestions. {error}" },
  'note.filedTo': { zh: '已归入「{name}」', en: 'Moved to “{name}”' },
  'note.backTo': { zh: '返回{name}', en: 'Back to {name}' },
  'note.undo': { zh: '撤销', en: 'Undo' },
  'note.open': { zh: '打开', en: 'Open' },
  'note.dismiss': { zh: '关闭提示', en: 'Dismiss' },
  'note.crumbLabel': { zh: '位置', en: 'Location' },
  'note.titleLabel': { zh: '标题', en: 'Title' },
  'note.action.file': { zh: '归入知识库', en: 'Move to space' },
  'note.action.fileShort': { zh: '归入', en: 'File' },
  'note.action.move': { zh: '移动', en: 'Move' },
  'note.action.archive': { zh: '归档到存档', en: 'Archive' },
  'note.action.archived': { zh: '已归档', en: 'Archived' },
  'note.action.unarchive': { zh: '取消归档', en: 'Unarchive' },
  'note.action.unarchived': { zh: '已取消归档', en: 'Unarchived' },
  'note.action.more': { zh: '更多操作', en: 'More actions' },
  'note.action.suggest': { zh: '智能建议', en: 'Smart suggestions' },
  'note.action.markBlog': { zh: '标记为博客素材', en: 'Mark as blog material' },
  'note.action.unmarkBlog': { zh: '取消博客素材标记', en: 'Unmark as blog material' },
  'note.action.trash': { zh: '移到回收站', en: 'Move to Trash' },
  'note.action.trashed': { zh: '已移到回收站', en: 'Moved to Trash' },
  'note.meta.created': { zh: '创建于 {time}', en: 'Created {time}' },
  'note.meta.updated': { zh: '更新于 {time}', en: 'Updated {time}' },
  'note.meta.chars': { zh: '{n} 字', en: '{n} characters', enOne: '{n} character' },
  'note.meta.blog': { zh: '博客素材', en: 'Blog material' },
  'note.suggest.hide': { zh: '收起建议', en: 'Hide suggestions' },
  'note.suggest.loading': { zh: '正在获取建议…', en: 'Getting suggestions…' },
  'note.suggest.empty': { zh: '暂时没有建议。', en: 'No suggestions right now.' },
  'note.suggest.fileTo': { zh: '归入「{name}」', en: 'Move to “{name}”' },
  'note.suggest.unknownSpace': { zh: '未知空间', en: 'Unknown space' },
  'note.suggest.retitle': { zh: '改标题为「{title}」', en: 'Rename to “{title}”' },
  'note.suggest.apply': { zh: '采用', en: 'Apply' },
  'note.suggest.applying': { zh: '正在采用…', en: 'Applying…' },
  'note.suggest.applied': { zh: '已采用建议', en: 'Suggestion applied' },
  'note.folderHint': {
    zh: '这是一个文件夹，内容在左侧目录里。',
    en: 'This is a folder; its contents are in the tree.',
  },
  'note.images': { zh: '图片（{count}）', en: 'Images ({count})' },
  'note.usage.title': { zh: '使用记录', en: 'Used in' },
  'note.usage.empty': {
    zh: '还没有项目使用过这条笔记。',
    en: 'No project has used this note yet.',
  },
  'note.usage.byAt': { zh: '{by} · {time}', en: '{by} · {time}' },
  'note.move.toTitle': { zh: '移动到', en: 'Move to' },
  'note.move.fileConfirm': { zh: '归入', en: 'Move here' },
  'note.toc': { zh: '目录', en: 'Contents' },
  // Shared with the space view: the name of a space that is not in the loaded list.
  'space.fallbackName': { zh: '知识库', en: 'the space' },
} as const satisfies Family;

export default texts;

declare module './types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
