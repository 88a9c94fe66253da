import type { Family, KeysOf } from './types';

// The upload queue's own texts: the queue loads with the app (sign-out drops
// what is waiting), so these stay with the first screen; the files screen's
// texts are in later/files.ts.
const texts = {
  'files.untitled': { zh: '未命名', en: 'Untitled' },
  'files.upload.failedRetry': { zh: '上传失败，请重试', en: 'Upload failed. Please try again.' },
  'files.upload.tooLargeProxy': {
    zh: '文件超过服务器允许的大小',
    en: 'The file is larger than the server allows.',
  },
} as const satisfies Family;

export default texts;

declare module './types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
