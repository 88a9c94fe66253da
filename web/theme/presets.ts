// The three built-in presets. They are checked when the engine loads: a
// broken preset is a defect of the build and stops the start.
import crisp from './presets/crisp.json';
import paper from './presets/paper.json';
import soft from './presets/soft.json';
import type { Base, ThemeDocument } from './document';
import { validatePreset } from './validate';

export function checkPreset(name: string, value: unknown): ThemeDocument {
  const result = validatePreset(value);
  if (!result.ok)
    throw new Error(`预设 ${name} 格式错误：${result.errors.map((e) => e.message).join('；')}`);
  if (result.value.id !== name) throw new Error(`预设文件 ${name}.json 的 id 应为 ${name}`);
  return result.value;
}

export const PRESETS: Readonly<Record<Base, ThemeDocument>> = {
  crisp: checkPreset('crisp', crisp),
  paper: checkPreset('paper', paper),
  soft: checkPreset('soft', soft),
};
