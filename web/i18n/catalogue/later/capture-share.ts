import { addFamily } from '../index';
import type { Family, KeysOf } from '../types';

const texts = {
  'share.remaining': { zh: '还有 {count} 条待确认', en: '{count} more to review' },
  'share.sub': {
    zh: '把其他应用里的链接、文字或文件存进Pennory',
    en: 'Save links, text, or files from other apps to Pennory.',
  },
  'share.manual.native': {
    zh: '没有待处理的分享。也可以在这里粘贴链接或文字。',
    en: 'Nothing waiting to be saved. You can also paste a link or text here.',
  },
  'share.manual.web': {
    zh: '粘贴从其他 App 复制的链接或文字，保存后进入收件箱，链接会自动补全标题和摘要。',
    en: 'Paste a link or text copied from another app. It goes to your Inbox, and links get their title and summary filled in automatically.',
  },
  'share.manual.label': { zh: '链接或文字', en: 'Link or text' },
  'share.manual.placeholder': {
    zh: '【周末去哪儿｜城市公园地图】 https://example.com/s/7Kq2',
    en: '[Weekend ideas | City park map] https://example.com/s/7Kq2',
  },
  'share.manual.next': { zh: '下一步：确认内容', en: 'Next: Review' },
  'share.empty.title': { zh: '没有收到可保存的文件', en: 'Nothing to save' },
  'share.empty.desc': { zh: '分享的内容是空的。', en: 'The shared content was empty.' },
  'share.empty.ok': { zh: '知道了', en: 'Got it' },
  'share.skipped.tooLarge': { zh: '「{name}」超过 1 GB', en: '“{name}” is over 1 GB' },
  'share.skipped.unreadable': { zh: '「{name}」无法读取', en: "“{name}” couldn't be read" },
  'share.skipped.tooMany': {
    zh: '「{name}」超出一次 20 个的上限',
    en: '“{name}” is over the 20-file limit',
  },
  'share.skipped.banner': {
    zh: '有 {count} 个文件没有收下：{list}。',
    en: "{count} files weren't received: {list}.",
    enOne: "{count} file wasn't received: {list}.",
  },
  'share.listSep': { zh: '；', en: '; ' },
  'share.mode.label': { zh: '保存方式', en: 'Save as' },
  'share.mode.note': { zh: '存为笔记', en: 'Note' },
  'share.mode.files': { zh: '存到文件', en: 'Files' },
  'share.file.count': { zh: '文件 {count} 个', en: '{count} files', enOne: '{count} file' },
  'share.file.saveTo': { zh: '保存到', en: 'Save to' },
  'share.file.reading': { zh: '正在读取…', en: 'Reading…' },
  'share.file.submit': { zh: '存到「{name}」', en: 'Save to {name}' },
  'share.file.readFailed': {
    zh: '读取「{name}」失败，请重新分享',
    en: "Couldn't read “{name}”. Share it again.",
  },
  'share.file.readFailedAny': {
    zh: '读取文件失败：{error}。请重新分享。',
    en: "Couldn't read the files. {error} Share them again.",
  },
  'share.file.uploading': { zh: '已开始上传到「{name}」', en: 'Uploading to {name}…' },
  'share.file.overLimit': { zh: '超过单个上限 {size}', en: 'Over the {size} limit' },
  'share.file.textDropped': {
    zh: '附带的文字不会保存：{text}',
    en: "Attached text won't be saved: {text}",
  },
  'share.file.quota': {
    zh: '文件空间不够：已用 {used} / {quota}，这次要 {need}。可以先删掉一些文件，或请管理员调高空间。',
    en: 'Not enough storage: {used} of {quota} used, and this needs {need}. Delete some files or ask your admin for more space.',
  },
  'share.discard': { zh: '放弃', en: 'Discard' },
  'share.view': { zh: '查看', en: 'View' },
  'share.done': { zh: '完成', en: 'Done' },
  'share.detectedLink': { zh: '识别到的链接', en: 'Detected link' },
  'share.subject': { zh: '标题', en: 'Title' },
  'share.subjectPlaceholder': {
    zh: '留空时自动从链接补全或取第一行',
    en: 'Leave blank to use the link title or first line',
  },
  'share.content': { zh: '内容', en: 'Content' },
  'share.images': { zh: '图片 {count} 张', en: '{count} images', enOne: '{count} image' },
  'share.noPreview': { zh: '无法预览', en: 'No preview' },
  'share.uploaded': { zh: '已上传', en: 'Uploaded' },
  'share.tags': { zh: '标签', en: 'Tags' },
  'share.keepInInbox': { zh: '先放进收件箱', en: 'Keep in Inbox' },
  'share.skipRest': { zh: '跳过剩余步骤', en: 'Skip remaining steps' },
  'share.saveToSpace': { zh: '保存到知识库', en: 'Save to space' },
  'share.saveToInbox': { zh: '保存到收件箱', en: 'Save to Inbox' },
  'share.committed': {
    zh: '内容已提交，修改正文请保存后到笔记里编辑。',
    en: 'Content submitted. To change the text, edit the note after saving.',
  },
  'share.imageSubject': { zh: '图片 {time}', en: 'Image {time}' },
  'share.step.meta': { zh: '正在写入标题和标签…', en: 'Saving title and tags…' },
  'share.step.move': { zh: '正在归入知识库…', en: 'Moving to space…' },
  'share.step.image': { zh: '正在上传图片 {n}/{total}…', en: 'Uploading image {n}/{total}…' },
  'share.imageFailed': { zh: '{name}：{error}', en: '{name}: {error}' },
  'share.imageSep': { zh: '；', en: ' · ' },
  'share.spaceFallback': { zh: '知识库', en: 'space' },
  'share.partialInbox': {
    zh: '内容已保存到收件箱，但有 {count} 张图片上传失败：{list}。可重试上传。',
    en: 'Saved to Inbox, but {count} images failed to upload: {list} You can retry the upload.',
    enOne: 'Saved to Inbox, but {count} image failed to upload: {list} You can retry the upload.',
  },
  'share.partialSpace': {
    zh: '内容已保存到「{name}」，但有 {count} 张图片上传失败：{list}。可重试上传。',
    en: 'Saved to {name}, but {count} images failed to upload: {list} You can retry the upload.',
    enOne: 'Saved to {name}, but {count} image failed to upload: {list} You can retry the upload.',
  },
  'share.saveFailed': {
    zh: '保存失败：{error}。内容仍保留在本页，可重试。',
    en: "Couldn't save. {error} Your content is still here, so you can try again.",
  },
  'share.doneInbox': { zh: '已保存到收件箱', en: 'Saved to Inbox' },
  'share.doneSpace': { zh: '已保存到「{name}」', en: 'Saved to {name}' },
  'shell.receiving': { zh: '正在接收文件…', en: 'Receiving file…' },
  'shell.receivingMany': { zh: '正在接收 {count} 个文件…', en: 'Receiving {count} files…' },
  'shell.drop.release': { zh: '松手保存到Pennory', en: 'Drop to save to Pennory' },
  'shell.drop.drag': { zh: '拖到这里保存到Pennory', en: 'Drag here to save to Pennory' },
  'shell.drop.desc': {
    zh: '文字、链接、图片都可以，保存前还能改标题和位置',
    en: 'Text, links, and images all work. You can change the title and location before saving.',
  },
} as const satisfies Family;

export default addFamily(texts);

declare module '../types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
