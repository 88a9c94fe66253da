import { afterEach, describe, expect, it } from 'vitest';
import { Editor } from '@tiptap/core';
import { editorExtensions } from '../extensions';
import { lowlight } from './lowlight';

let editor: Editor | null = null;
afterEach(() => {
  editor?.destroy();
  editor = null;
});

function mount(md: string, editable = true) {
  const element = document.createElement('div');
  document.body.append(element);
  editor = new Editor({ element, extensions: editorExtensions(md), editable });
  const block = element.querySelector<HTMLElement>('.code-block');
  if (!block) throw new Error('no code block view');
  const select = block.querySelector<HTMLSelectElement>('.code-lang-select')!;
  return {
    editor,
    block,
    select,
    shown: () => block.querySelector('.code-lang-shown')?.textContent,
    read: () => block.querySelector('.code-lang-label')?.textContent,
    /** The picker's options as the user meets them (filled on focus). */
    options: () => {
      select.dispatchEvent(new FocusEvent('focus'));
      return [...select.options].map((o) => o.value);
    },
  };
}

const cases = [
  { fence: 'ts', label: 'TypeScript', picked: 'typescript' },
  { fence: 'js', label: 'JavaScript', picked: 'javascript' },
  { fence: 'py', label: 'Python', picked: 'python' },
  { fence: 'sh', label: 'Bash', picked: 'bash' },
  { fence: 'yml', label: 'YAML', picked: 'yaml' },
  { fence: 'TS', label: 'TypeScript', picked: 'typescript' },
  { fence: 'html', label: 'HTML / XML', picked: 'xml' },
  { fence: 'c++', label: 'C++', picked: 'cpp' },
  { fence: 'Python', label: 'Python', picked: 'python' },
  { fence: 'kotlin', label: 'kotlin', picked: 'kotlin', extra: true },
  { fence: '', label: 'Plain text', picked: '' },
];

describe('code block language label and picker', () => {
  it.each(cases)(
    '```$fence shows $label and keeps the fence as written',
    ({ fence, label, picked, extra }) => {
      const md = `\`\`\`${fence}\nx = 1\n\`\`\``;
      const view = mount(md);
      expect(view.shown()).toBe(label);
      expect(view.read()).toBe(label);
      const options = view.options();
      // An unknown language is offered once, verbatim, after plain text; a
      // known one (alias or not) is just the list's entry.
      expect(options.length).toBe(extra ? 19 : 18);
      if (extra) expect(options[1]).toBe(fence);
      expect(view.select.value).toBe(picked);
      expect(view.shown()).toBe(label);
      if (fence) expect(view.block.getAttribute('data-language')).toBe(fence);
      expect(view.editor.getMarkdown()).toBe(md);
    },
  );

  it('a block is coloured by the grammar its label names', () => {
    const sample = 'let a = 1 # b <i>"c"</i>';
    for (const { fence, picked, extra } of cases) {
      if (!fence || extra) continue;
      expect(lowlight.highlight(fence.toLowerCase(), sample).children, fence).toEqual(
        lowlight.highlight(picked, sample).children,
      );
    }
  });

  it('choosing another language writes its identifier; the alias stays until then', () => {
    const view = mount('```ts\nconst a = 1;\n```');
    view.options();
    view.editor.commands.insertContentAt(view.editor.state.doc.content.size - 1, '\n');
    expect(view.editor.getMarkdown()).toBe('```ts\nconst a = 1;\n\n```');
    view.select.value = 'python';
    view.select.dispatchEvent(new Event('change'));
    expect(view.shown()).toBe('Python');
    expect(view.editor.getMarkdown()).toBe('```python\nconst a = 1;\n\n```');
  });

  it('read-only shows the resolved label only', () => {
    const view = mount('```yml\nk: v\n```', false);
    expect(view.read()).toBe('YAML');
  });
});
