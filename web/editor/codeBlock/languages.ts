// The code block languages, in menu order: identifier and label.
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

/** The list entry for a language, matched without regard to letter case. */
export function findLanguage(language: string | null | undefined) {
  if (!language) return undefined;
  const lower = language.toLowerCase();
  return CODE_LANGUAGES.find((l) => l.id === lower);
}
