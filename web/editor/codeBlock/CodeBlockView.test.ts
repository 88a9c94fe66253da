import { afterEach, describe, expect, it, vi } from 'vitest';
import { Editor } from '@tiptap/core';
import { editorExtensions } from '../extensions';
import { lowlight } from './lowlight';

let editor: Editor | null = null;
afterEach(() => {
  editor?.destroy();
  editor = null;
  vi.restoreAllMocks();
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

// In a note with many blocks (cloned from one prepared block, coloured in
// idle time) every block has working controls, also one added while editing.
const fences = (count: number, language = 'python') =>
  Array.from({ length: count }, (_, i) => `\`\`\`${language}\nprint(${i})\n\`\`\``).join('\n\n');

function openMany(markdown: string): HTMLElement {
  const element = document.createElement('div');
  document.body.append(element);
  editor = new Editor({ element, extensions: editorExtensions(markdown) });
  return editor.view.dom;
}

const blocks = (dom: HTMLElement) => [...dom.querySelectorAll<HTMLElement>('.code-block')];
const hasControls = (block: HTMLElement) => !!block.querySelector('select.code-lang-select');

describe('code blocks in a long note', () => {
  it('gives a block added while editing its controls', () => {
    const dom = openMany(fences(30));
    editor!.commands.insertContentAt(editor!.state.doc.content.size, {
      type: 'codeBlock',
      attrs: { language: 'go' },
      content: [{ type: 'text', text: 'x' }],
    });
    const added = dom.querySelector<HTMLElement>('.code-block[data-language="go"]')!;
    expect(hasControls(added)).toBe(true);
    expect(added.querySelector('.code-lang-label')?.textContent).toBe('Go');
  });

  it('colours every block in idle time', async () => {
    const dom = openMany(fences(60));
    expect(blocks(dom).every(hasControls)).toBe(true);
    await vi.waitFor(() =>
      expect(blocks(dom)[59]!.classList.contains('is-highlighted')).toBe(true),
    );
    expect(blocks(dom).every((b) => b.querySelector('.code-highlight .hljs-built_in'))).toBe(true);
  });

  it('lists all languages on first use and sets the chosen one', () => {
    const dom = openMany(fences(40, 'kotlin'));
    const select = blocks(dom)[39]!.querySelector<HTMLSelectElement>('select')!;
    expect(select.options).toHaveLength(1);
    select.dispatchEvent(new Event('focus'));
    // Plain, the block's own language outside the list, then the 17 languages.
    expect(select.options).toHaveLength(19);
    expect(select.options[1]?.value).toBe('kotlin');
    expect(select.value).toBe('kotlin');
    select.value = 'rust';
    select.dispatchEvent(new Event('change'));
    expect(editor!.getMarkdown().split('\n\n')[39]).toBe('```rust\nprint(39)\n```');
  });

  it('copies the text of a block from the cloned view', async () => {
    const writeText = vi.fn().mockResolvedValue(undefined);
    Object.defineProperty(navigator, 'clipboard', { value: { writeText }, configurable: true });
    const dom = openMany(fences(30));
    const button = blocks(dom)[29]!.querySelector<HTMLButtonElement>('.code-copy')!;
    button.click();
    await vi.waitFor(() => expect(button.textContent).not.toBe('复制'));
    expect(writeText).toHaveBeenCalledWith('print(29)');
  });
});
