import type { Family, KeysOf } from './types';

// Saving a note: the save indicator and banner, rescue copies and the
// conflict dialog.
const texts = {
  'note.untitled': { zh: '无标题', en: 'Untitled' },
  'note.save.dirty': { zh: '未保存', en: 'Unsaved' },
  'note.save.failed': { zh: '保存失败', en: 'Save failed' },
  'note.save.conflict': { zh: '有冲突，未保存', en: 'Conflict, not saved' },
  'note.save.changedElsewhere': {
    zh: '内容已在别处被修改，请刷新后再编辑',
    en: 'This note was changed elsewhere. Refresh before editing.',
  },
  'note.save.bannerKept': {
    zh: '{error}。内容仍保留在本页。',
    en: '{error} Your changes are still on this page.',
  },
  'note.save.bannerKeptOffline': {
    zh: '{error}。内容仍保留在本页，联网后会自动重试。',
    en: "{error} Your changes are still on this page and will be saved when you're back online.",
  },
  'note.save.retry': { zh: '重试保存', en: 'Retry save' },
  'note.rescue.titleSuffix': { zh: '{title}（未保存的修改）', en: '{title} (unsaved changes)' },
  'note.rescue.conflict': {
    zh: '这篇笔记在别处被修改过，「{title}」的修改已另存为新笔记「{copy}」',
    en: 'This note was changed elsewhere. Your changes to “{title}” were saved as a new note, “{copy}”.',
  },
  'note.rescue.error': {
    zh: '{error}，「{title}」的修改已另存为新笔记「{copy}」',
    en: '{error} Your changes to “{title}” were saved as a new note, “{copy}”.',
  },
  'note.conflict.title': { zh: '这篇笔记在别处被修改过', en: 'This note was changed elsewhere' },
  'note.conflict.message': {
    zh: '服务器上的版本更新于 {time}，与本页尚未保存的修改不同。选择保留哪个版本；「两个都保留」会把本页内容另存为一篇副本。',
    en: 'The server version was updated at {time} and differs from your unsaved changes here. Choose which version to keep. “Keep both” saves this page as a separate copy.',
  },
  'note.conflict.keptMine': {
    zh: '已用本页内容覆盖服务器版本',
    en: 'Replaced the server version with this page.',
  },
  'note.conflict.saveFailed': {
    zh: '保存失败：{error}。本页内容仍保留，可重试。',
    en: "Couldn't save. {error} Your changes are still on this page, so you can try again.",
  },
  'note.conflict.copySuffix': { zh: '{title}（本机副本）', en: '{title} (local copy)' },
  'note.conflict.copySaved': { zh: '本页内容已另存为副本', en: 'Saved this page as a copy' },
  'note.conflict.copyFailed': {
    zh: '另存失败：{error}。本页内容仍保留，可重试。',
    en: "Couldn't save a copy. {error} Your changes are still on this page, so you can try again.",
  },
  'note.conflict.useServer': { zh: '使用服务器版本', en: 'Use server version' },
  'note.conflict.keepBoth': { zh: '两个都保留', en: 'Keep both' },
  'note.conflict.keepMine': { zh: '保留本页内容', en: 'Keep mine' },
  'note.conflict.mine': { zh: '本页内容', en: 'This page' },
  'note.conflict.server': { zh: '服务器版本', en: 'Server version' },
  'note.conflict.openCopy': { zh: '打开副本', en: 'Open copy' },
} as const satisfies Family;

export default texts;

declare module './types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
