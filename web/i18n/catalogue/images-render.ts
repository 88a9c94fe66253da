import type { Family, KeysOf } from './types';

// Rendered note content: images, the lightbox, the original download and the
// list row.
const texts = {
  'image.check.notImage': {
    zh: '「{name}」不是图片，只能添加 JPEG、PNG、GIF、WebP、AVIF、HEIC、BMP',
    en: "“{name}” isn't an image. Supported formats: JPEG, PNG, GIF, WebP, AVIF, HEIC, BMP.",
  },
  'image.check.tooLarge': {
    zh: '「{name}」有 {size}，单张图片最大 20 MB',
    en: '“{name}” is {size}. Images can be up to 20 MB.',
  },
  'image.check.empty': { zh: '「{name}」是空文件', en: '“{name}” is an empty file.' },
  'image.original.notFound': {
    zh: '原图不存在或已被删除',
    en: "The original image doesn't exist or was deleted.",
  },
  'image.original.failed': { zh: '下载失败，请重试', en: 'Download failed. Please try again.' },
  'image.downloadOriginalFailed': {
    zh: '下载原图失败：{error}',
    en: "Couldn't download the original. {error}",
  },
  'image.loadFailed': { zh: '图片加载失败', en: "Image didn't load" },
  'image.noPreview': { zh: '无法预览', en: 'No preview' },
  'image.processing': { zh: '处理中', en: 'Processing' },
  'image.downloading': { zh: '正在下载…', en: 'Downloading…' },
  'image.downloadOriginal': { zh: '下载原图', en: 'Download original' },
  'image.view': { zh: '查看图片 {name}', en: 'View image {name}' },
  'image.lightboxLabel': {
    zh: '图片查看器，第 {index} 张，共 {total} 张',
    en: 'Image viewer, {index} of {total}',
  },
  'image.openFull': { zh: '查看原尺寸', en: 'Open full size' },
  'image.closeEsc': { zh: '关闭（Esc）', en: 'Close (Esc)' },
  'image.prev': { zh: '上一张', en: 'Previous image' },
  'image.next': { zh: '下一张', en: 'Next image' },
  'image.count': { zh: '{count} 张图片', en: '{count} images', enOne: '{count} image' },
  'list.untitled': { zh: '无标题', en: 'Untitled' },
  'list.select': { zh: '选择', en: 'Select' },
  'list.selectItem': { zh: '选择「{title}」', en: 'Select “{title}”' },
  'list.moreTags': {
    zh: '另有 {count} 个标签',
    en: '{count} more tags',
    enOne: '{count} more tag',
  },
} as const satisfies Family;

export default texts;

declare module './types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
