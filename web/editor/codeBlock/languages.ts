// The code block languages, in menu order: identifier and label.
import { grammarName } from './lowlight';

export const CODE_LANGUAGES: ReadonlyArray<{ id: string; label: string }> = [
  { id: 'python', label: 'Python' },
  { id: 'javascript', label: 'JavaScript' },
  { id: 'typescript', label: 'TypeScript' },
  { id: 'bash', label: 'Bash' },
  { id: 'shell', label: 'Shell' },
  { id: 'json', label: 'JSON' },
  { id: 'yaml', label: 'YAML' },
  { id: 'sql', label: 'SQL' },
  { id: 'rust', label: 'Rust' },
  { id: 'go', label: 'Go' },
  { id: 'java', label: 'Java' },
  { id: 'c', label: 'C' },
  { id: 'cpp', label: 'C++' },
  { id: 'css', label: 'CSS' },
  { id: 'xml', label: 'HTML / XML' },
  { id: 'markdown', label: 'Markdown' },
  { id: 'diff', label: 'Diff' },
];

/**
 * The list entry for a language, matched without regard to letter case and
 * through the highlighter's aliases ("ts" is TypeScript). The block keeps the
 * language as written; only the label and the picker use the entry.
 */
export function findLanguage(language: string | null | undefined) {
  if (!language) return undefined;
  const name = grammarName(language);
  return CODE_LANGUAGES.find((l) => l.id === name);
}
