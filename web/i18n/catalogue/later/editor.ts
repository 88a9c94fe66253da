import { addFamily } from '../index';
import type { Family, KeysOf } from '../types';

const texts = {
  'editor.bodyAria': { zh: '正文', en: 'Body' },
  'editor.toolbarAria': { zh: '格式工具栏', en: 'Formatting' },
  'editor.tool.h1': { zh: '一级标题', en: 'Heading 1' },
  'editor.tool.h2': { zh: '二级标题', en: 'Heading 2' },
  'editor.tool.h3': { zh: '三级标题', en: 'Heading 3' },
  'editor.tool.bold': { zh: '加粗', en: 'Bold' },
  'editor.tool.italic': { zh: '斜体', en: 'Italic' },
  'editor.tool.strike': { zh: '删除线', en: 'Strikethrough' },
  'editor.tool.code': { zh: '行内代码', en: 'Inline code' },
  'editor.tool.bulletList': { zh: '无序列表', en: 'Bulleted list' },
  'editor.tool.orderedList': { zh: '有序列表', en: 'Numbered list' },
  'editor.tool.taskList': { zh: '任务列表', en: 'Task list' },
  'editor.tool.quote': { zh: '引用', en: 'Quote' },
  'editor.tool.codeBlock': { zh: '代码块', en: 'Code block' },
  'editor.tool.link': { zh: '插入链接', en: 'Add link' },
  'editor.tool.unlink': { zh: '取消链接', en: 'Remove link' },
  'editor.tool.table': { zh: '插入表格', en: 'Insert table' },
  'editor.tool.image': { zh: '插入图片', en: 'Insert image' },
  'editor.tool.imageUploading': { zh: '图片上传中', en: 'Uploading image' },
  'editor.table.addRow': { zh: '在下方加一行', en: 'Add row below' },
  'editor.table.addColumn': { zh: '在右侧加一列', en: 'Add column right' },
  'editor.table.deleteRow': { zh: '删除行', en: 'Delete row' },
  'editor.table.deleteColumn': { zh: '删除列', en: 'Delete column' },
  'editor.table.delete': { zh: '删除表格', en: 'Delete table' },
  'editor.uploading': { zh: '正在上传图片…', en: 'Uploading images…' },
  'editor.uploadFailed': { zh: '上传失败', en: 'Upload failed' },
  'editor.link.title': { zh: '插入链接', en: 'Add link' },
  'editor.link.label': { zh: '链接地址', en: 'Link address' },
  'editor.verbatim': {
    zh: '编辑器无法显示这段 Markdown，会原样保存',
    en: "The editor can't show this Markdown; it is kept as written",
  },
  'code.lang': { zh: '代码语言', en: 'Code language' },
  'code.plain': { zh: '纯文本', en: 'Plain text' },
  'code.copy': { zh: '复制代码', en: 'Copy code' },
  'code.copyFailed': { zh: '复制失败', en: "Couldn't copy" },
} as const satisfies Family;

export default addFamily(texts);

declare module '../types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
