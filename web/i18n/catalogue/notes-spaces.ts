import type { Family, KeysOf } from './types';

// The space list, the space dialogs, the location picker, the move dialog, the
// tag input and the split view.
const texts = {
  'space.list.title': { zh: '知识库', en: 'Spaces' },
  'space.list.count': { zh: '共 {count} 个知识库', en: '{count} spaces', enOne: '{count} space' },
  'space.account': { zh: '账号', en: 'Account' },
  'space.accountOf': { zh: '账号：{name}', en: 'Account: {name}' },
  'space.checkUpdates': { zh: '检查更新', en: 'Check for updates' },
  'space.getApps': { zh: '下载客户端', en: 'Get the apps' },
  'space.new': { zh: '新建知识库', en: 'New space' },
  'space.empty.title': { zh: '还没有知识库', en: 'No spaces yet' },
  'space.empty.desc': {
    zh: '知识库用来分门别类地整理文档，比如“工作”“读书笔记”。',
    en: 'Spaces keep your docs in order, for example “Work” or “Reading notes”.',
  },
  'space.noteCount': { zh: '{count} 篇', en: '{count} notes', enOne: '{count} note' },
  'space.noteCountDesc': {
    zh: '{count} 篇 · {desc}',
    en: '{count} notes · {desc}',
    enOne: '{count} note · {desc}',
  },
  'space.actionsOf': { zh: '「{name}」的操作', en: 'Actions for {name}' },
  'space.renameShort': { zh: '重命名', en: 'Rename' },
  'space.delete': { zh: '删除知识库', en: 'Delete space' },
  'space.deleteNotEmpty': {
    zh: '知识库里还有内容。只能删除空知识库，请先把文档移走或移到回收站。',
    en: "This space isn't empty. Only empty spaces can be deleted, so move its docs elsewhere or to Trash first.",
  },
  'space.delete.title': { zh: '删除知识库', en: 'Delete space' },
  'space.delete.message': {
    zh: '将删除知识库「{name}」。只有空知识库可以删除。',
    en: 'The space “{name}” will be deleted. Only empty spaces can be deleted.',
  },
  'space.deleted': { zh: '已删除知识库「{name}」', en: 'Deleted space “{name}”' },
  'space.filesCard.title': { zh: '文件', en: 'Files' },
  'space.filesCard.desc': {
    zh: '上传、整理和发送你的文件',
    en: 'Upload, organise and send your files',
  },
  'space.tags': { zh: '标签', en: 'Tags' },
  'space.noTags': { zh: '还没有标签', en: 'No tags yet' },
  'space.nameLabel': { zh: '名称', en: 'Name' },
  'space.create.placeholder': { zh: '例如：技术素材', en: 'e.g. Tech notes' },
  'space.create.confirm': { zh: '创建', en: 'Create' },
  'space.rename.title': { zh: '重命名知识库', en: 'Rename space' },
  'space.picker.none': { zh: '不放入知识库', en: 'No space' },
  'space.picker.space': { zh: '知识库', en: 'Space' },
  'space.picker.choose': { zh: '选择知识库…', en: 'Choose a space…' },
  'space.picker.folder': { zh: '目录', en: 'Folder' },
  'space.picker.loadingFolders': { zh: '正在加载目录…', en: 'Loading folders…' },
  'space.picker.root': { zh: '顶层', en: 'Top level' },
  'space.picker.noSpaces': {
    zh: '还没有知识库，请先新建一个。',
    en: 'There are no spaces yet. Create one first.',
  },
  'space.picker.loadFailed': { zh: '目录加载失败：{error}', en: "Couldn't load folders. {error}" },
  'tag.input.label': { zh: '标签', en: 'Tags' },
  'tag.input.remove': { zh: '移除标签 {tag}', en: 'Remove tag {tag}' },
  'tag.input.placeholder': { zh: '添加标签，回车确认', en: 'Add tags, press Enter' },
  'tag.input.more': { zh: '+ 标签', en: '+ Tag' },
  'note.move.busy': { zh: '正在移动…', en: 'Moving…' },
  'shell.split.empty': { zh: '选择一条内容查看', en: 'Select an item to view it' },
} as const satisfies Family;

export default texts;

declare module './types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
