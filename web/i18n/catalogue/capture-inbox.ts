import type { Family, KeysOf } from './types';

// The inbox: header, source filter, groups, batch bar and its dialogs.
const texts = {
  'inbox.title': { zh: '收件箱', en: 'Inbox' },
  'inbox.sub.count': { zh: '{n} 条待整理', en: '{n} to organize' },
  'inbox.sub.empty': { zh: '没有待整理的内容', en: 'Nothing to organize' },
  'inbox.pasteLink': { zh: '粘贴链接', en: 'Paste link' },
  'inbox.select.enter': { zh: '多选', en: 'Select' },
  'inbox.select.exit': { zh: '退出多选', en: 'Exit selection' },
  'inbox.filter.aria': { zh: '按来源筛选', en: 'Filter by source' },
  'inbox.filter.all': { zh: '全部', en: 'All' },
  'inbox.selectAll': { zh: '全选', en: 'Select all' },
  'inbox.batch.hint': {
    zh: '勾选多条后可批量归入、加标签或归档',
    en: 'Select items to move, tag, or archive them together',
  },
  'inbox.batch.hintSelecting': { zh: '点选要处理的内容', en: 'Tap items to select them' },
  'inbox.batch.selected': { zh: '已选 {count}', en: '{count} selected' },
  'inbox.batch.move': { zh: '归入', en: 'Move' },
  'inbox.batch.tags': { zh: '标签', en: 'Tag' },
  'inbox.batch.archive': { zh: '归档', en: 'Archive' },
  'inbox.batch.archiveAria': { zh: '归档所选', en: 'Archive selected' },
  'inbox.batch.trashAria': { zh: '删除所选', en: 'Delete selected' },
  'inbox.batch.progress.move': { zh: '正在归入 {done}/{total}', en: 'Moving {done}/{total}…' },
  'inbox.batch.progress.tags': { zh: '正在加标签 {done}/{total}', en: 'Tagging {done}/{total}…' },
  'inbox.batch.progress.archive': {
    zh: '正在归档 {done}/{total}',
    en: 'Archiving {done}/{total}…',
  },
  'inbox.batch.progress.trash': {
    zh: '正在移到回收站 {done}/{total}',
    en: 'Moving to Trash {done}/{total}…',
  },
  'inbox.batch.progress.restore': {
    zh: '正在放回收件箱 {done}/{total}',
    en: 'Returning to Inbox {done}/{total}…',
  },
  'inbox.batch.partial.move': {
    zh: '{ok} 条已归入，{failed} 条失败，仍保持选中，可重试。',
    en: 'Moved: {ok}. Failed: {failed}. Failed items are still selected, so you can try again.',
  },
  'inbox.batch.partial.tags': {
    zh: '{ok} 条已加标签，{failed} 条失败，仍保持选中，可重试。',
    en: 'Tagged: {ok}. Failed: {failed}. Failed items are still selected, so you can try again.',
  },
  'inbox.batch.partial.archive': {
    zh: '{ok} 条已归档，{failed} 条失败，仍保持选中，可重试。',
    en: 'Archived: {ok}. Failed: {failed}. Failed items are still selected, so you can try again.',
  },
  'inbox.batch.partial.trash': {
    zh: '{ok} 条已移到回收站，{failed} 条失败，仍保持选中，可重试。',
    en: 'Moved to Trash: {ok}. Failed: {failed}. Failed items are still selected, so you can try again.',
  },
  'inbox.batch.partial.restore': {
    zh: '{ok} 条已放回收件箱，{failed} 条没能放回。',
    en: 'Returned to Inbox: {ok}. Couldn’t return: {failed}.',
  },
  'inbox.batch.failedItem': { zh: '「{title}」：{error}', en: '"{title}": {error}' },
  'inbox.batch.done.move': {
    zh: '已归入 {count} 条',
    en: 'Moved {count} items',
    enOne: 'Moved {count} item',
  },
  'inbox.batch.done.tags': {
    zh: '已加标签 {count} 条',
    en: 'Tagged {count} items',
    enOne: 'Tagged {count} item',
  },
  'inbox.batch.done.archive': {
    zh: '已归档 {count} 条',
    en: 'Archived {count} items',
    enOne: 'Archived {count} item',
  },
  'inbox.batch.done.trash': {
    zh: '已移到回收站 {count} 条',
    en: 'Moved {count} items to Trash',
    enOne: 'Moved {count} item to Trash',
  },
  'inbox.batch.done.restore': {
    zh: '已放回收件箱 {count} 条',
    en: 'Returned {count} items to Inbox',
    enOne: 'Returned {count} item to Inbox',
  },
  'inbox.undo': { zh: '撤销', en: 'Undo' },
  'inbox.movedTo': { zh: '已归入「{name}」', en: 'Moved to "{name}"' },
  'inbox.defaultSpace': { zh: '知识库', en: 'space' },
  'inbox.open': { zh: '打开', en: 'Open' },
  'inbox.gotIt': { zh: '知道了', en: 'Got it' },
  'inbox.empty.appTitle': { zh: '没有来自{app}的待整理内容', en: 'Nothing from {app} to organize' },
  'inbox.empty.appDesc': { zh: '其他来源可能还有。', en: 'Other sources may still have items.' },
  'inbox.empty.allSources': { zh: '查看全部来源', en: 'Show all sources' },
  'inbox.empty.title': { zh: '收件箱清空了', en: 'Your inbox is clear' },
  'inbox.empty.desc': {
    zh: '在其他应用里点「分享」选择Pennory，或复制链接后回到这里粘贴。',
    en: 'In another app, tap Share and choose Pennory, or copy a link and paste it here.',
  },
  'inbox.empty.writeMemo': { zh: '写一条速记', en: 'Write a quick note' },
  'inbox.moveDialog.title': {
    zh: '把 {count} 条归入知识库',
    en: 'Move {count} items to a space',
    enOne: 'Move {count} item to a space',
  },
  'inbox.tagsDialog.title': {
    zh: '给 {count} 条加标签',
    en: 'Tag {count} items',
    enOne: 'Tag {count} item',
  },
  'inbox.tagsDialog.hint': {
    zh: '新标签追加到每条笔记，已有标签保留。',
    en: 'New tags are added to each note. Existing tags are kept.',
  },
  'inbox.tagsDialog.add': { zh: '添加', en: 'Add' },
  'inbox.trashDialog.title': {
    zh: '把 {count} 条移到回收站？',
    en: 'Move {count} items to Trash?',
    enOne: 'Move {count} item to Trash?',
  },
  'inbox.trashDialog.message': {
    zh: '移到回收站后不再出现在收件箱和搜索结果中。',
    en: 'Items in Trash no longer appear in your inbox or search results.',
  },
  'inbox.trashDialog.confirm': { zh: '移到回收站', en: 'Move to Trash' },
  'inbox.detail.title': { zh: '选择一条内容', en: 'Select an item' },
  'inbox.detail.desc': {
    zh: '查看、编辑，或归入知识库。',
    en: 'View it, edit it, or move it to a space.',
  },
  'inbox.listAria': { zh: '收件箱列表', en: 'Inbox list' },
  'inbox.detailAria': { zh: '内容详情', en: 'Item details' },
  'list.loadMore': { zh: '加载更多', en: 'Load more' },
} as const satisfies Family;

export default texts;

declare module './types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
