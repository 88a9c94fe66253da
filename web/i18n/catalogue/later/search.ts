import { addFamily } from '../index';
import type { Family, KeysOf } from '../types';

// The search screen.
const texts = {
  'search.placeholder': { zh: '搜索标题和正文', en: 'Search titles and text' },
  'search.inputAria': { zh: '搜索关键词', en: 'Search words' },
  'search.clear': { zh: '清空', en: 'Clear' },
  'search.kind': { zh: '类型', en: 'Type' },
  'search.allKinds': { zh: '全部类型', en: 'All types' },
  'search.source': { zh: '来源', en: 'Source' },
  'search.allSources': { zh: '全部来源', en: 'All sources' },
  'search.tag': { zh: '标签', en: 'Tag' },
  'search.byTag': { zh: '按标签筛选', en: 'Filter by tag' },
  'search.addTag': { zh: '再加一个标签', en: 'Add another tag' },
  'search.tagOption': { zh: '{name}（{count}）', en: '{name} ({count})' },
  'search.removeTag': { zh: '移除标签 {tag}', en: 'Remove tag {tag}' },
  'search.clearFilters': { zh: '清除筛选', en: 'Clear filters' },
  'search.intro.title': { zh: '搜索标题和正文', en: 'Search titles and text' },
  'search.intro.desc': {
    zh: '输入关键词，或按类型、来源、标签筛选。中文单字也能搜到。',
    en: 'Enter keywords, or filter by type, source, or tag. Single Chinese characters work too.',
  },
  'search.none.query': { zh: '没有找到「{q}」相关的内容', en: 'No results for "{q}"' },
  'search.none.filter': { zh: '没有找到符合条件的内容', en: 'No matching results' },
  'search.none.descFilter': { zh: '试试去掉一些筛选条件。', en: 'Try removing some filters.' },
  'search.none.descQuery': {
    zh: '换个关键词试试，或检查是否有错别字。',
    en: 'Try different keywords or check the spelling.',
  },
  'search.none.clearFilters': { zh: '清除筛选条件', en: 'Clear the filters' },
  'search.resultCount': { zh: '{n} 条结果', en: '{n} results', enOne: '{n} result' },
  'search.selectResult': { zh: '选择一条结果查看', en: 'Select a result to view it' },
  'search.backLabel': { zh: '搜索结果', en: 'Search results' },
} as const satisfies Family;

export default addFamily(texts);

declare module '../types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
