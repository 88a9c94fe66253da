import { addFamily } from '../index';
import type { Family, KeysOf } from '../types';

// The API tokens tab: list, creation, the one-time secret and the usage guide.
const texts = {
  'settings.tokens.title': { zh: 'API 令牌', en: 'API tokens' },
  'settings.tokens.desc': {
    zh: '给 pennory 命令行、Claude Code / Codex 的 MCP 或自己的脚本使用。令牌只能访问你自己的笔记，权限按下面勾选的范围限制。',
    en: 'For the pennory CLI, MCP in Claude Code or Codex, or your own scripts. A token can only access your own notes, limited to the scopes you choose.',
  },
  'settings.tokens.new': { zh: '新建令牌', en: 'New token' },
  'settings.tokens.emptyTitle': { zh: '还没有令牌', en: 'No tokens yet' },
  'settings.tokens.emptyDesc': {
    zh: '新建一个令牌，让命令行或 AI 工具读写你的笔记。',
    en: 'Create a token so the CLI or an AI tool can work with your notes.',
  },
  'settings.tokens.loadFailed': { zh: '令牌列表加载失败', en: "Couldn't load tokens" },
  'settings.tokens.createdAt': { zh: '创建于 {time}', en: 'Created {time}' },
  'settings.tokens.lastUsed': { zh: '最近使用 {time}', en: 'Last used {time}' },
  'settings.tokens.neverUsed': { zh: '还没用过', en: 'Never used' },
  'settings.tokens.revoke': { zh: '吊销', en: 'Revoke' },
  'settings.tokens.revokeLabel': { zh: '吊销「{name}」', en: 'Revoke “{name}”' },
  'settings.tokens.revokeTitle': { zh: '吊销这个令牌？', en: 'Revoke this token?' },
  'settings.tokens.revokeMessage': {
    zh: '「{name}」会立即失效，使用它的命令行或 MCP 需要换成新令牌。这一步不能撤销。',
    en: "“{name}” stops working immediately, and any CLI or MCP using it will need a new token. This can't be undone.",
  },
  'settings.tokens.revoked': {
    zh: '已吊销「{name}」，使用它的工具会立即失去访问权限',
    en: 'Revoked “{name}”. Tools using it lose access immediately.',
  },
  'settings.tokens.revokeFailed': { zh: '吊销失败：{error}', en: "Couldn't revoke: {error}" },
  'settings.tokens.newTitle': { zh: '新建 API 令牌', en: 'New API token' },
  'settings.tokens.name': { zh: '名称', en: 'Name' },
  'settings.tokens.namePlaceholder': {
    zh: '例如 MacBook 上的 Claude',
    en: 'e.g. Claude on MacBook',
  },
  'settings.tokens.nameRequired': {
    zh: '给令牌起个名字，方便以后认出它，例如「MacBook 上的 Claude」',
    en: "Give the token a name you'll recognize later, like “Claude on MacBook”.",
  },
  'settings.tokens.scopes': { zh: '权限', en: 'Scopes' },
  'settings.tokens.scopeRequired': { zh: '至少勾选一项权限', en: 'Choose at least one scope.' },
  'settings.tokens.scope.read': { zh: '读取', en: 'Read' },
  'settings.tokens.scope.readDesc': {
    zh: '检索、查看笔记和知识库',
    en: 'Search and view notes and spaces',
  },
  'settings.tokens.scope.usage': { zh: '登记使用', en: 'Log usage' },
  'settings.tokens.scope.usageDesc': {
    zh: '记录某条笔记被哪篇文章、哪个视频用作素材',
    en: 'Record which article or video used a note as source material',
  },
  'settings.tokens.scope.write': { zh: '写入', en: 'Write' },
  'settings.tokens.scope.writeDesc': {
    zh: '新建速记、修改和整理笔记',
    en: 'Create quick notes, edit and organize notes',
  },
  'settings.tokens.create': { zh: '创建令牌', en: 'Create token' },
  'settings.tokens.creating': { zh: '正在创建…', en: 'Creating…' },
  'settings.tokens.createFailed': {
    zh: '创建失败：{error}',
    en: "Couldn't create the token: {error}",
  },
  'settings.tokens.createdTitle': { zh: '令牌已创建', en: 'Token created' },
  'settings.tokens.onceTitle': { zh: '令牌只显示这一次。', en: 'This token is shown only once.' },
  'settings.tokens.onceBody': {
    zh: '{title}关闭后无法再次查看；弄丢了就吊销它，再新建一个。不要把它发到聊天或提交进仓库。',
    en: "{title} You can't view it again after closing. If you lose it, revoke it and create a new one. Don't paste it into chats or commit it to a repo.",
  },
  'settings.tokens.valueLabel': { zh: '令牌「{name}」的值', en: 'Value of the token “{name}”' },
  'settings.tokens.copyToken': { zh: '复制令牌', en: 'Copy token' },
  'settings.tokens.scopesLabel': { zh: '权限：', en: 'Scopes:' },
  'settings.tokens.ack': { zh: '我已复制并保存好令牌', en: "I've copied and saved the token" },
  'settings.tokens.guide.title': { zh: '怎么使用', en: 'How to use it' },
  'settings.tokens.guide.cliTitle': { zh: '配置 pennory 命令行。', en: 'Set up the pennory CLI.' },
  'settings.tokens.guide.cliBody': {
    zh: '{title}运行下面的命令，按提示粘贴令牌，配置会保存到 {path}。',
    en: '{title} Run this command and paste a token when asked; the config is saved to {path}.',
  },
  'settings.tokens.guide.cliBodyNew': {
    zh: '{title}运行下面的命令，粘贴刚才复制的令牌，配置会保存到 {path}。',
    en: '{title} Run this command and paste the token you just copied; the config is saved to {path}.',
  },
  'settings.tokens.guide.cliHint': {
    zh: '也可以用环境变量 {baseUrl} 和 {token}；运行 {status} 检查连接。',
    en: 'You can also use the environment variables {baseUrl} and {token}; run {status} to check the connection.',
  },
  'settings.tokens.guide.mcpTitle': { zh: '注册 MCP 服务。', en: 'Register the MCP server.' },
  'settings.tokens.guide.mcpBody': {
    zh: '{title}pennory-mcp 会读取上一步的配置，不需要在注册命令里写令牌。',
    en: "{title} pennory-mcp reads the config from the previous step, so the command doesn't need the token.",
  },
  'settings.tokens.guide.mcpWrite': {
    zh: '要让 AI 新建和修改笔记，令牌需要写入权限，并这样注册：',
    en: 'To let the AI create and edit notes, the token needs the write scope; register it like this:',
  },
  'settings.tokens.guide.codex': { zh: '在 Codex 里：{cmd}', en: 'In Codex: {cmd}' },
  'settings.tokens.guide.scopeTip': {
    zh: '只给工具它需要的权限：只读的检索用「读取」就够了。',
    en: 'Give a tool only the scopes it needs: read is enough for searching.',
  },
} as const satisfies Family;

export default addFamily(texts);

declare module '../types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
