import { addFamily } from '../index';
import type { Family, KeysOf } from '../types';

// The space view: the doc tree, its tools and dialogs; the gallery; the tag page.
const texts = {
  'space.descNoteCount': {
    zh: '{desc} · {count} 篇',
    en: '{desc} · {count} notes',
    enOne: '{desc} · {count} note',
  },
  'space.menuLabel': { zh: '知识库操作', en: 'Space actions' },
  'space.open': { zh: '打开', en: 'Open' },
  'space.movedTo': { zh: '已移到「{name}」', en: 'Moved to “{name}”' },
  'space.moveFailed': { zh: '移动失败：{error}', en: "Couldn't move. {error}" },
  'space.notFound.title': {
    zh: '知识库不存在或已被删除',
    en: "This space doesn't exist or was deleted",
  },
  'space.notFound.desc': {
    zh: '可能在别的设备上删除了。',
    en: 'It may have been deleted on another device.',
  },
  'space.viewAll': { zh: '查看全部知识库', en: 'View all spaces' },
  'space.tree.label': { zh: '文档树', en: 'Doc tree' },
  'space.tree.collapse': { zh: '收起「{name}」', en: 'Collapse {name}' },
  'space.tree.expand': { zh: '展开「{name}」', en: 'Expand {name}' },
  'space.tree.dropInside': { zh: '放入目录', en: 'Drop inside' },
  'space.tree.newDocIn': { zh: '在「{name}」里新建文档', en: 'New doc in {name}' },
  'space.tree.newDocHere': { zh: '在这里新建文档', en: 'New doc here' },
  'space.tree.emptyFolder': { zh: '空目录', en: 'Empty folder' },
  'space.tree.emptyTitle': { zh: '这个知识库还是空的', en: 'This space is empty' },
  'space.tree.emptyDesc': {
    zh: '新建一篇文档，或添加一个链接作为收藏。',
    en: 'Create a doc, or add a link as a clip.',
  },
  'space.tree.noDragWhileFilter': {
    zh: '筛选时不能拖动排序',
    en: "Items can't be dragged while a filter is active",
  },
  'space.tree.dragHint': {
    zh: '拖动可以排序，拖到目录中间可以放进目录',
    en: 'Drag to reorder; drop on the middle of a folder to put it inside',
  },
  'space.tree.noMatch': { zh: '没有标题包含「{q}」的文档', en: 'No docs with “{q}” in the title' },
  'space.newDoc': { zh: '新建文档', en: 'New doc' },
  'space.newFolder': { zh: '新建目录', en: 'New folder' },
  'space.newSubfolder': { zh: '新建子目录', en: 'New subfolder' },
  'space.addLink': { zh: '添加链接', en: 'Add link' },
  'space.addLinkHint': { zh: '粘贴链接，保存为收藏', en: 'Paste a link to save it as a clip' },
  'space.galleryHint': { zh: '这个知识库的全部图片', en: 'All images of this space' },
  'space.moveUp': { zh: '上移', en: 'Move up' },
  'space.moveDown': { zh: '下移', en: 'Move down' },
  'space.moveTo': { zh: '移动到…', en: 'Move to…' },
  'space.trash': { zh: '移到回收站', en: 'Move to Trash' },
  'space.filter': { zh: '按标题筛选', en: 'Filter by title' },
  'space.clearFilter': { zh: '清除筛选', en: 'Clear filter' },
  'space.dismiss': { zh: '知道了', en: 'Got it' },
  'space.folderName': { zh: '目录名称', en: 'Folder name' },
  'space.docTitle': { zh: '文档标题', en: 'Doc title' },
  'space.moveItem': { zh: '移动「{name}」', en: 'Move “{name}”' },
  'space.moveConfirm': { zh: '移动', en: 'Move' },
  'space.trashDlg.title': { zh: '移到回收站', en: 'Move to Trash' },
  'space.trashDlg.message': {
    zh: '「{name}」将移到回收站，不再出现在文档树和搜索结果中。',
    en: "“{name}” will be moved to Trash and won't appear in the doc tree or search results.",
  },
  'space.trashDlg.folderNotEmpty': {
    zh: '目录「{name}」里还有 {count} 项，请先把里面的内容移走或删除。',
    en: 'The folder “{name}” still has {count} items. Move or delete them first.',
    enOne: 'The folder “{name}” still has {count} item. Move or delete it first.',
  },
  'space.trashed': { zh: '已移到回收站', en: 'Moved to Trash' },
  'space.linkAdded': {
    zh: '已添加链接，正在获取标题和封面',
    en: 'Link added. Fetching the title and cover…',
  },
  'space.pick.title': { zh: '选择一篇文档', en: 'Pick a doc' },
  'space.pick.desc': {
    zh: '在左边的文档树里选一篇文档打开。',
    en: 'Choose a doc in the tree to open it.',
  },
  'gallery.title': { zh: '图库', en: 'Gallery' },
  'gallery.count': { zh: '{count} 张', en: '{count} images', enOne: '{count} image' },
  'gallery.countMore': { zh: '{count}+ 张', en: '{count}+ images' },
  'gallery.empty.title': { zh: '这个知识库里还没有图片', en: 'No images in this space yet' },
  'gallery.empty.desc': {
    zh: '在文档里插入图片，或把带图的收藏归入这里，图片会集中显示在图库。',
    en: "Insert images in docs or move clips with images here, and they'll all show up in the gallery.",
  },
  'gallery.viewFrom': { zh: '查看图片，来自「{title}」', en: 'View image from “{title}”' },
  'gallery.loadMore': { zh: '加载更多图片', en: 'Load more images' },
  'tag.count': { zh: '{n} 条', en: '{n} notes', enOne: '{n} note' },
  'tag.empty.title': { zh: '没有带这个标签的笔记', en: 'No notes with this tag' },
  'tag.empty.desc': {
    zh: '标签可能已从所有笔记上移除。',
    en: 'The tag may have been removed from all notes.',
  },
  'list.selectNote': { zh: '选择一条笔记查看', en: 'Select a note to view it' },
} as const satisfies Family;

export default addFamily(texts);

declare module '../types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
