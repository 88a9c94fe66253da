import { addFamily } from '../index';
import type { Family, KeysOf } from '../types';

// The Appearance tab: presets, colours, type, contrast checks, the preview and
// the administrator's site theme.
const texts = {
  'settings.theme.tooLarge': {
    zh: '主题模板不能超过 16 KB',
    en: 'Theme templates can be up to 16 KB.',
  },
  'settings.theme.notAdmin': {
    zh: '当前登录没有管理员权限。如果你是管理员，退出后重新登录再试',
    en: "This session doesn't have admin access. If you're an admin, sign out and back in, then try again.",
  },
  'settings.theme.unsupported': {
    zh: '服务器暂不支持主题模板，请升级服务端',
    en: "This server doesn't support theme templates yet. Update the server to use them.",
  },
  'settings.theme.invalid': { zh: '模板格式不正确', en: "The template isn't valid." },
  'settings.theme.invalidFields': {
    zh: '这些字段不正确：{fields}',
    en: 'These fields are invalid: {fields}',
  },
  'settings.theme.notJson': { zh: '文件不是合法的 JSON', en: "The file isn't valid JSON." },
  'settings.theme.fieldInvalid': { zh: '值不正确', en: 'Invalid value' },

  'settings.appearance.saved': {
    zh: '已保存到你的账号，换设备登录后同样生效',
    en: 'Saved to your account. It applies on any device you sign in to.',
  },
  'settings.appearance.saveFailed': {
    zh: '保存失败：{error}。当前设置仍保留在本页，可重试。',
    en: "Couldn't save: {error}. Your changes are still on this page, so you can try again.",
  },
  'settings.appearance.resetToSite': {
    zh: '已恢复为站点默认外观',
    en: 'Reset to the site default',
  },
  'settings.appearance.resetToDefault': {
    zh: '已恢复为默认外观',
    en: 'Reset to the default appearance',
  },
  'settings.appearance.resetFailed': { zh: '恢复失败：{error}', en: "Couldn't reset: {error}" },
  'settings.appearance.siteSaved': {
    zh: '已设为站点默认「{name}」，所有用户和登录页都会使用',
    en: '“{name}” is now the site default for all users and the sign-in page.',
  },
  'settings.appearance.siteSaveFailed': {
    zh: '设为站点默认失败：{error}',
    en: "Couldn't set the site default: {error}",
  },
  'settings.appearance.siteReset': {
    zh: '站点已恢复为内置默认外观',
    en: 'The site is back to the built-in default appearance.',
  },
  'settings.appearance.siteResetFailed': {
    zh: '恢复站点默认失败：{error}',
    en: "Couldn't reset the site default: {error}",
  },
  'settings.appearance.exportInvalid': {
    zh: '导出前请先填写有效的模板名称和标识：{errors}',
    en: 'Enter a valid template name and ID before exporting. {errors}',
  },
  'settings.appearance.imported': {
    zh: '已载入「{name}」，检查预览后再保存或设为站点默认',
    en: 'Loaded “{name}”. Check the preview, then save it or set it as the site default.',
  },
  'settings.appearance.importFailed': { zh: '模板没有导入：', en: "Template wasn't imported:" },
  'settings.appearance.hexInvalid': {
    zh: '请输入 #rrggbb 格式的颜色，例如 #0b7363',
    en: 'Enter a color in #rrggbb format, like #0b7363.',
  },
  'settings.appearance.widthHint': {
    zh: '约 {count} 字一行',
    en: 'About {count} characters per line',
  },
  'settings.appearance.status.contrast': {
    zh: '对比度不达标，不能保存',
    en: "Contrast too low. Can't save.",
  },
  'settings.appearance.status.dirty': { zh: '有未保存的修改', en: 'Unsaved changes' },
  'settings.appearance.status.saved': {
    zh: '已是你保存的偏好',
    en: 'Matches your saved preference',
  },
  'settings.appearance.status.site': { zh: '正在使用站点默认外观', en: 'Using the site default' },
  'settings.appearance.status.default': {
    zh: '正在使用默认外观',
    en: 'Using the default appearance',
  },
  'settings.appearance.resetTitle': { zh: '恢复默认外观？', en: 'Reset appearance?' },
  'settings.appearance.resetMessageSite': {
    zh: '将清除你保存的偏好，改用站点默认「{name}」。',
    en: 'Your saved preference will be cleared and the site default “{name}” used instead.',
  },
  'settings.appearance.resetMessage': {
    zh: '将清除你保存的偏好，改用内置的「{name}」外观。',
    en: 'Your saved preference will be cleared and the built-in “{name}” appearance used instead.',
  },
  'settings.appearance.resetSiteTitle': { zh: '恢复站点默认？', en: 'Reset site default?' },
  'settings.appearance.resetSiteMessage': {
    zh: '站点模板将被删除，所有用户和登录页改用内置的「{name}」外观。用户各自保存的偏好不受影响。',
    en: "The site template will be deleted, and all users and the sign-in page will use the built-in “{name}” appearance. Users' saved preferences aren't affected.",
  },

  'settings.contrast.allPass': {
    zh: '浅色、深色共 {count} 项对比度检查全部达标。',
    en: 'All {count} contrast checks pass in light and dark modes.',
    enOne: 'The {count} contrast check passes in light and dark modes.',
  },
  'settings.contrast.errorTitle': {
    zh: '颜色对比度不足，不能保存',
    en: "Contrast too low. Can't save.",
  },
  'settings.contrast.errorHint': {
    zh: '文字至少需要 4.5:1 才能在强光下和低视力时看清；强调色太接近背景时按钮和选中项会看不出来。换一个更深（浅色模式）或更亮（深色模式）的颜色再试。',
    en: 'Text needs at least 4.5:1 to stay readable in bright light and for low vision, and an accent too close to the background hides buttons and selections. Try a darker color (light mode) or a brighter one (dark mode).',
  },
  'settings.contrast.error': {
    zh: '{mode}：{pair} 对比度 {ratio}:1，低于 {min}:1',
    en: '{mode}: {pair} contrast is {ratio}:1, below {min}:1',
  },
  'settings.contrast.warnTitle': { zh: '提示（不影响保存）', en: "Notes (won't block saving)" },
  'settings.contrast.warn': {
    zh: '{mode}：{pair} {ratio}:1。按钮靠文字识别，焦点环会改用更深的强调文字色。',
    en: '{mode}: {pair} {ratio}:1. Buttons are still identified by their text, and the focus ring switches to the darker accent text color.',
  },
  'settings.contrast.swatchGlyph': { zh: '字', en: 'Aa' },
  'settings.contrast.pair.textBg': { zh: '正文 / 主背景', en: 'Text / background' },
  'settings.contrast.pair.textPanel': { zh: '正文 / 侧栏', en: 'Text / sidebar' },
  'settings.contrast.pair.textSurface': {
    zh: '正文 / 卡片与浮层',
    en: 'Text / cards and popovers',
  },
  'settings.contrast.pair.text2Bg': { zh: '次级文字 / 主背景', en: 'Secondary text / background' },
  'settings.contrast.pair.text2Panel': { zh: '次级文字 / 侧栏', en: 'Secondary text / sidebar' },
  'settings.contrast.pair.text3Bg': { zh: '辅助文字 / 主背景', en: 'Muted text / background' },
  'settings.contrast.pair.text3Panel': { zh: '辅助文字 / 侧栏', en: 'Muted text / sidebar' },
  'settings.contrast.pair.onAccentAccent': { zh: '按钮文字 / 强调色', en: 'Button text / accent' },
  'settings.contrast.pair.accentInkBg': { zh: '强调文字 / 主背景', en: 'Accent text / background' },
  'settings.contrast.pair.accentInkSelected': {
    zh: '强调文字 / 选中底',
    en: 'Accent text / selection',
  },
  'settings.contrast.pair.textMark': { zh: '正文 / 高亮底', en: 'Text / highlight' },
  'settings.contrast.pair.accentInkSoft': {
    zh: '标签文字 / 标签底色',
    en: 'Tag text / tag background',
  },
  'settings.contrast.pair.dangerSoft': {
    zh: '错误文字 / 错误底色',
    en: 'Error text / error background',
  },
  'settings.contrast.pair.focusBg': { zh: '焦点环 / 主背景', en: 'Focus ring / background' },
  'settings.contrast.pair.accentBg': {
    zh: '强调色按钮 / 主背景',
    en: 'Accent button / background',
  },

  'settings.swatch.teal': { zh: '青绿', en: 'Teal' },
  'settings.swatch.slateBlue': { zh: '黛蓝', en: 'Slate blue' },
  'settings.swatch.indigo': { zh: '靛青', en: 'Indigo' },
  'settings.swatch.forest': { zh: '森绿', en: 'Forest green' },
  'settings.swatch.brick': { zh: '砖红', en: 'Brick red' },
  'settings.swatch.rose': { zh: '玫红', en: 'Rose' },
  'settings.swatch.amber': { zh: '琥珀', en: 'Amber' },
  'settings.swatch.graphite': { zh: '石墨', en: 'Graphite' },

  'settings.preset.crisp': { zh: '清爽', en: 'Crisp' },
  'settings.preset.crispNote': {
    zh: '中性灰阶、细线分区，同屏信息最多',
    en: 'Neutral grays and hairline dividers. Fits the most on screen.',
  },
  'settings.preset.paper': { zh: '纸感', en: 'Paper' },
  'settings.preset.paperNote': {
    zh: '暖白纸面、宋体正文，适合长文阅读',
    en: 'Warm paper tones and serif text. Made for long reads.',
  },
  'settings.preset.soft': { zh: '柔和', en: 'Soft' },
  'settings.preset.softNote': {
    zh: '浅灰画布、大圆角，触屏更顺手',
    en: 'Light gray canvas and rounded corners. Comfortable on touch screens.',
  },

  'settings.appearance.desc': {
    zh: '这里的设置保存在你的账号里，换设备登录后同样生效，不影响其他用户；明暗模式只对本设备生效。',
    en: "These settings are saved to your account, apply on every device you sign in to, and don't affect other users. Color mode applies to this device only.",
  },
  'settings.appearance.descWithSite': {
    zh: '站点默认为「{name}」。这里的设置保存在你的账号里，换设备登录后同样生效，不影响其他用户；明暗模式只对本设备生效。',
    en: "The site default is “{name}”. These settings are saved to your account, apply on every device you sign in to, and don't affect other users. Color mode applies to this device only.",
  },
  'settings.appearance.preset': { zh: '预设', en: 'Preset' },
  'settings.appearance.siteDefault': { zh: '站点默认', en: 'Site default' },
  'settings.appearance.presetHint': {
    zh: '切换预设会使用该预设的全部默认值。',
    en: "Switching presets applies all of that preset's defaults.",
  },
  'settings.appearance.colorMode': { zh: '明暗模式', en: 'Color mode' },
  'settings.appearance.colorModeHint': {
    zh: '只对本设备生效，立即生效。',
    en: 'Applies to this device only, right away.',
  },
  'settings.appearance.accent': { zh: '强调色', en: 'Accent color' },
  'settings.appearance.accentHint': {
    zh: '按钮、选中项和链接使用。深色模式自动配一档更亮的同色。',
    en: 'Used for buttons, selections, and links. Dark mode uses a brighter shade automatically.',
  },
  'settings.appearance.followPreset': { zh: '跟随预设', en: 'Use preset color' },
  'settings.appearance.pickColor': { zh: '选择自定义颜色', en: 'Pick a custom color' },
  'settings.appearance.customAccent': { zh: '自定义强调色', en: 'Custom accent color' },
  'settings.appearance.customHex': { zh: '自定义色值（#rrggbb）', en: 'Custom color (#rrggbb)' },
  'settings.appearance.custom': { zh: '自定义', en: 'Custom' },
  'settings.appearance.font': { zh: '阅读字体', en: 'Reading font' },
  'settings.appearance.serifHint': {
    zh: '宋体在部分 Windows 与安卓设备上会回退为系统字体。',
    en: 'Serif may fall back to the system font on some Windows and Android devices.',
  },
  'settings.appearance.sans': { zh: '黑体', en: 'Sans' },
  'settings.appearance.serif': { zh: '宋体', en: 'Serif' },
  'settings.appearance.size': { zh: '正文字号', en: 'Text size' },
  'settings.appearance.lineHeight': { zh: '行高', en: 'Line height' },
  'settings.appearance.width': { zh: '版心宽度', en: 'Text width' },
  'settings.appearance.radius': { zh: '圆角', en: 'Corners' },
  'settings.appearance.radiusSharp': { zh: '方正', en: 'Sharp' },
  'settings.appearance.radiusDefault': { zh: '适中', en: 'Medium' },
  'settings.appearance.radiusRound': { zh: '圆润', en: 'Round' },
  'settings.appearance.density': { zh: '密度', en: 'Density' },
  'settings.appearance.densityHint': {
    zh: '触屏设备上按钮和行高至少 44px，不受此项影响。',
    en: 'On touch devices, buttons and rows stay at least 44px tall regardless of this setting.',
  },
  'settings.appearance.compact': { zh: '紧凑', en: 'Compact' },
  'settings.appearance.comfortable': { zh: '舒适', en: 'Comfortable' },
  'settings.appearance.savePrefs': { zh: '保存为我的偏好', en: 'Save as my preference' },
  'settings.appearance.reset': { zh: '恢复默认', en: 'Reset to default' },
  'settings.appearance.siteHint': {
    zh: '管理员可以把当前设置设为整个站点的默认外观，所有用户和登录页都会使用；用户保存的个人偏好仍然优先。',
    en: "Admins can make these settings the default for the whole site, including the sign-in page. Users' saved preferences still take priority.",
  },
  'settings.appearance.templateName': { zh: '模板名称', en: 'Template name' },
  'settings.appearance.templateId': { zh: '模板标识', en: 'Template ID' },
  'settings.appearance.templateIdHint': {
    zh: '小写字母、数字、连字符',
    en: 'Lowercase letters, numbers, and hyphens',
  },
  'settings.appearance.setSite': { zh: '设为站点默认', en: 'Set as site default' },
  'settings.appearance.resetSite': { zh: '恢复站点默认', en: 'Reset site default' },
  'settings.appearance.export': { zh: '导出模板 JSON', en: 'Export JSON' },
  'settings.appearance.import': { zh: '导入模板 JSON', en: 'Import JSON' },
  'settings.appearance.adminNote': {
    zh: '站点默认外观（登录页和所有用户的默认样式）由管理员设置。',
    en: "The site default appearance (used on the sign-in page and as everyone's default) is set by an admin.",
  },
  'settings.appearance.siteNameDefault': { zh: '站点外观', en: 'Site theme' },
  'settings.preview.label': { zh: '示例文档预览', en: 'Sample doc preview' },
  'settings.preview.title': { zh: '预览', en: 'Preview' },
  'settings.preview.mode': { zh: '预览明暗', en: 'Preview color mode' },
  'settings.mode.light': { zh: '浅色', en: 'Light' },
  'settings.mode.dark': { zh: '深色', en: 'Dark' },
  'settings.mode.system': { zh: '跟随系统', en: 'System' },

  'settings.sample.folder': { zh: '读书笔记', en: 'Reading notes' },
  'settings.sample.title': { zh: '大模型推理里的 KV Cache', en: 'The KV cache in LLM inference' },
  'settings.sample.move': { zh: '移动', en: 'Move' },
  'settings.sample.updated': { zh: '更新于 {time}', en: 'Updated {time}' },
  'settings.sample.words': { zh: '{n} 字', en: '{n} words' },
  'settings.sample.tag': { zh: '推理优化', en: 'inference' },
  'settings.sample.h2': { zh: '为什么需要缓存', en: 'Why cache at all' },
  'settings.sample.p1': {
    zh: '生成每个新词时，模型都要回看前面所有的词。{mark}，每一步只需计算新词自己的那一份。',
    en: 'Each new token looks back at every token before it. {mark}, so each step computes only the new token’s share.',
  },
  'settings.sample.p1Mark': {
    zh: '把已经算好的键和值存下来',
    en: 'Keeping the keys and values already computed',
  },
  'settings.sample.model': { zh: '模型', en: 'Model' },
  'settings.sample.perToken': { zh: '每个词的缓存', en: 'Cache per token' },
  'settings.sample.quote': {
    zh: '缓存用显存换时间：上下文越长，换得越值。',
    en: 'The cache trades memory for time, and longer contexts make the trade pay.',
  },
  'settings.sample.further': { zh: '延伸阅读：{link}', en: 'Further reading: {link}' },
  'settings.sample.furtherLink': { zh: '分页注意力', en: 'Paged attention' },
} as const satisfies Family;

export default addFamily(texts);

declare module '../types' {
  interface CatalogueKeys extends KeysOf<typeof texts> {}
}
