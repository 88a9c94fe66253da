import { addFamily } from '../index';
import type { Family, KeysOf } from '../types';

const texts = {
  'source.label': { zh: '来源', en: 'Source' },
  'source.enrich.none': { zh: '未补全', en: 'Details not fetched' },
  'source.enrich.pending': { zh: '补全中', en: 'Fetching details' },
  'source.enrich.done': { zh: '已补全', en: 'Details fetched' },
  'source.enrich.failedKept': {
    zh: '补全失败，已保留原始分享文本',
    en: "Couldn't fetch details. The original shared text is kept.",
  },
  'source.linkLabel': { zh: '原链接', en: 'Original link' },
  'source.placeholder': { zh: 'https://…', en: 'https://…' },
  'source.saveAndFetch': { zh: '保存并补全', en: 'Save and fetch' },
  'source.editHint': {
    zh: '保存后会重新获取标题、摘要和封面。',
    en: 'Saving fetches the title, summary and cover again.',
  },
  'source.rawTitle': { zh: '原始分享文本', en: 'Text as shared' },
  'source.addLink': { zh: '补上链接', en: 'Add link' },
  'source.refetch': { zh: '重新补全', en: 'Fetch again' },
  'source.refetching': { zh: '正在请求…', en: 'Requesting…' },
  'source.editLink': { zh: '修改链接', en: 'Edit link' },
  'source.err.unsupported': {
    zh: '服务器暂不支持修改原链接，请升级服务端后再试',
    en: "The server doesn't support editing the original link yet. Update the server and try again.",
  },
  'source.err.badUrl': {
    zh: '链接格式不对，请填写 http:// 或 https:// 开头的完整地址',
    en: 'Invalid link. Enter a full address starting with http:// or https://.',
  },
  'source.err.noLink': {
    zh: '没有找到 http:// 或 https:// 开头的链接',
    en: 'No link starting with http:// or https:// found.',
  },
  'source.err.empty': { zh: '请填写原链接', en: 'Enter the original link.' },
  'source.refetchFailed': { zh: '重新补全失败：{error}', en: "Couldn't fetch again. {error}" },
  'source.legacyXhs': {
    zh: '来自小红书收藏清单（编号 {id}），导入时没有链接。',
    en: 'From a Xiaohongshu saved list (no. {id}). It was imported without a link.',
  },
  'source.missing': {
    zh: '缺少原链接。补上后可以打开原文，并自动获取标题和封面。',
    en: 'The original link is missing. Add it to open the original and fetch the title and cover.',
  },
  'link.title': { zh: '保存链接', en: 'Save a link' },
  'link.field': { zh: '链接或分享文本', en: 'Link or shared text' },
  'link.placeholder': {
    zh: '粘贴链接，或从 App 复制的整段分享文字',
    en: 'Paste a link, or the whole text an app copied for sharing',
  },
  'link.hint': { zh: '将保存到「{where}」', en: 'Will be saved to “{where}”.' },
  'link.hintPaste': {
    zh: '粘贴后会保存到「{where}」，并自动获取标题和封面',
    en: 'Paste it to save to “{where}”; the title and cover are fetched for you.',
  },
  'link.found': { zh: '识别到的链接：{link}', en: 'Link found: {link}' },
  'link.err.noLink': {
    zh: '没有找到 http(s) 开头的链接，请检查后再试',
    en: 'No link starting with http(s) found. Check and try again.',
  },
  'link.err.empty': { zh: '请粘贴链接', en: 'Paste a link.' },
  'link.err.move': {
    zh: '链接已存进收件箱，但没能放进「{where}」：{error}。可以重试，或稍后在收件箱里归档。',
    en: "The link was saved to Inbox but couldn't be added to “{where}”. {error} Try again, or file it from Inbox later.",
  },
  'link.err.save': {
    zh: '保存失败：{error}。内容仍在输入框里，可以重试。',
    en: "Couldn't save. {error} Your text is still in the box, so you can try again.",
  },
  'link.err.saveShort': { zh: '保存失败：{error}', en: "Couldn't save. {error}" },
} as const satisfies Family;

export default addFamily(texts);

declare module '../types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
