// The code block: lowlight's block with the language list, our own
// highlighting plugin (per changed block) and the plain DOM view.
import { CodeBlockLowlight } from '@tiptap/extension-code-block-lowlight';
import type { Plugin } from '@tiptap/pm/state';
import { lowlight } from './lowlight';
import { codeHighlightPlugin } from './highlightPlugin';
import { CodeBlockView } from './CodeBlockView';

export const CodeBlock = CodeBlockLowlight.extend({
  addProseMirrorPlugins() {
    // The stock highlighter re-highlights every block of the document after
    // each change inside any block; ours re-highlights the changed one.
    const inherited = (this.parent?.() ?? []).filter(
      (plugin: Plugin) => !(plugin as unknown as { key: string }).key.startsWith('lowlight'),
    );
    return [...inherited, codeHighlightPlugin(this.name)];
  },
  addNodeView() {
    return ({ node, view, getPos }) => new CodeBlockView(node, view, getPos);
  },
}).configure({ lowlight, defaultLanguage: null });
