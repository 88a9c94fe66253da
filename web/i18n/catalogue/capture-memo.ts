import type { Family, KeysOf } from './types';

// The quick-note composer and its recent list.
const texts = {
  'memo.title': { zh: '速记', en: 'Quick note' },
  'memo.sub': {
    zh: '记下的内容先进收件箱，稍后再整理。',
    en: 'Jot it down now. It goes to your inbox so you can organize it later.',
  },
  'memo.inputLabel': { zh: '速记内容', en: 'Quick note text' },
  'memo.placeholder': { zh: '想到什么，记下来…', en: 'Jot something down…' },
  'memo.imagesAria': { zh: '配图', en: 'Images' },
  'memo.removeImage': { zh: '移除 {name}', en: 'Remove {name}' },
  'memo.remove': { zh: '移除', en: 'Remove' },
  'memo.addImage': { zh: '添加图片', en: 'Add images' },
  'memo.addImageTitle': {
    zh: '添加图片（也可以直接粘贴或拖进来）',
    en: 'Add images (or paste or drag them in)',
  },
  'memo.retryUpload': { zh: '补传图片', en: 'Retry upload' },
  'memo.key.enter': { zh: '回车', en: 'Enter' },
  'memo.key.shift': { zh: 'Shift', en: 'Shift' },
  'memo.view': { zh: '查看', en: 'View' },
  'memo.skipUpload': { zh: '不传了', en: 'Skip images' },
  'memo.link.save': { zh: '存为链接收藏', en: 'Save as clip' },
  'memo.recent': { zh: '最近的速记', en: 'Recent quick notes' },
  'memo.tooManyImages': {
    zh: '一条速记最多 {max} 张图片，多出的 {count} 张没有添加',
    en: 'A quick note can have up to {max} images. {count} extra images weren’t added.',
    enOne: 'A quick note can have up to {max} images. {count} extra image wasn’t added.',
  },
  'memo.errorSep': { zh: '；', en: '; ' },
  'memo.imagesTitle': { zh: '{count} 张图片', en: '{count} images', enOne: '{count} image' },
  'memo.partialUpload': {
    zh: '速记已保存，但有 {count} 张图片没传上去：{error}。图片还在下面，可以再点「补传图片」。',
    en: 'Quick note saved, but {count} images didn’t upload: {error}. They’re still below. Select Retry upload to try again.',
    enOne:
      'Quick note saved, but {count} image didn’t upload: {error}. It’s still below. Select Retry upload to try again.',
  },
  'memo.savedToInbox': { zh: '已保存到收件箱', en: 'Saved to Inbox' },
  'memo.offlineImages': {
    zh: '暂时连不上服务器，带图片的速记需要联网。内容和图片仍在这里，可以稍后再存。',
    en: 'Can’t reach the server. Quick notes with images need a connection. Your text and images are still here, so you can save later.',
  },
  'memo.saveFailedImages': {
    zh: '保存失败：{error}。内容和图片仍在这里。',
    en: 'Couldn’t save: {error}. Your text and images are still here.',
  },
  'memo.queued': {
    zh: '暂时连不上服务器，已存到本机，联网后自动上传',
    en: 'Can’t reach the server. Saved on this device and will upload when you’re back online.',
  },
  'memo.queueFailed': {
    zh: '暂时连不上服务器，本机也没能存下这条速记。内容仍在输入框里，可以稍后再存。',
    en: 'Can’t reach the server, and this device couldn’t keep the note. Your text is still in the box, so you can save later.',
  },
  'memo.saveFailed': {
    zh: '保存失败：{error}。内容仍在输入框里。',
    en: 'Couldn’t save: {error}. Your text is still in the box.',
  },
  'memo.draftRestored': {
    zh: '登录过期前没发出的内容已放回输入框。',
    en: 'The text you hadn’t sent before you were signed out is back in the box.',
  },
  'memo.link.saved': {
    zh: '已存为链接收藏，正在获取标题和封面',
    en: 'Saved as a clip. Fetching details…',
  },
  'memo.link.tagsFailed': {
    zh: '链接已保存，但标签没写上：{error}。可以再点一次「存为链接收藏」补上。',
    en: 'Link saved, but tags weren’t added: {error}. Select Save as clip again to add them.',
  },
  'memo.link.offline': {
    zh: '暂时连不上服务器，链接收藏需要联网。内容仍在输入框里，可以稍后再存，或按「保存」先存为速记。',
    en: 'Can’t reach the server. Saving a clip needs a connection. Your text is still in the box. Try again later, or select Save to keep it as a quick note.',
  },
  'memo.link.failed': {
    zh: '存为链接收藏失败：{error}。内容仍在输入框里。',
    en: 'Couldn’t save as a clip: {error}. Your text is still in the box.',
  },
  'memo.link.hint': {
    zh: '内容里有链接。存为链接收藏，会自动获取标题、摘要和封面。',
    en: 'This contains a link. Save it as a clip to fetch the title, summary, and cover.',
  },
  'memo.keyHint': {
    zh: '{enter} 保存，{shift} + {enter} 换行。可以直接粘贴截图。标签会保留给下一条。',
    en: '{enter} to save, {shift} + {enter} for a new line. You can paste screenshots. Tags carry over to the next note.',
  },
  'memo.recent.emptyTitle': { zh: '还没有速记', en: 'No quick notes yet' },
  'memo.recent.emptyDesc': {
    zh: '在上面的输入框里写下第一条。',
    en: 'Write your first one in the box above.',
  },
} as const satisfies Family;

export default texts;

declare module './types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
