// The code block: lowlight's block with the language list and the plain DOM
// view, which also draws the highlighting (see CodeBlockView).
import { CodeBlockLowlight } from '@tiptap/extension-code-block-lowlight';
import type { Plugin } from '@tiptap/pm/state';
import { lowlight } from './lowlight';
import { CodeBlockView } from './CodeBlockView';

export const CodeBlock = CodeBlockLowlight.extend({
  addProseMirrorPlugins() {
    // The stock highlighter keeps decorations for every block of the note
    // and rebuilds them for all blocks after a change in any one; with
    // thousands of blocks that costs seconds. The view highlights its own
    // block instead, first in idle time after opening.
    return (this.parent?.() ?? []).filter(
      (plugin: Plugin) => !(plugin as unknown as { key: string }).key.startsWith('lowlight'),
    );
  },
  addNodeView() {
    return ({ node, view, getPos }) => new CodeBlockView(node, view, getPos);
  },
}).configure({ lowlight, defaultLanguage: null });
