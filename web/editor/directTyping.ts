// Typed characters go straight into the document as a transaction instead of
// through the browser's own editing command: in a long note that command
// costs a layout of the whole editable area for every key. Composition
// (input methods) is untouched: it does not raise key presses.
import { Extension } from '@tiptap/core';
import { Plugin, PluginKey, TextSelection } from '@tiptap/pm/state';

export const DirectTyping = Extension.create({
  name: 'directTyping',
  addProseMirrorPlugins() {
    return [
      new Plugin({
        key: new PluginKey('directTyping'),
        props: {
          handleKeyPress(view, event) {
            if (!event.charCode || event.ctrlKey || event.metaKey || event.altKey) return false;
            const { selection } = view.state;
            if (!(selection instanceof TextSelection)) return false;
            const text = String.fromCharCode(event.charCode);
            if (text === '\r' || text === '\n') return false;
            const { from, to } = selection;
            const deflt = () => view.state.tr.insertText(text, from, to);
            // Input rules and other text handlers first, as for native typing.
            if (view.someProp('handleTextInput', (f) => f(view, from, to, text, deflt)))
              return true;
            view.dispatch(deflt().scrollIntoView());
            return true;
          },
        },
      }),
    ];
  },
});
