// Syntax highlighting of one code block's text as DOM, for the layer drawn
// behind the editable text. Only the menu's grammars, and no guessing: a
// block without a known language stays plain.
import { lowlight } from './lowlight';

interface HastNode {
  type: string;
  value?: string;
  properties?: { className?: string[] };
  children?: HastNode[];
}

function append(parent: Node, nodes: HastNode[]) {
  for (const node of nodes) {
    if (node.type === 'text') {
      parent.appendChild(document.createTextNode(node.value ?? ''));
    } else if (node.type === 'element') {
      const span = document.createElement('span');
      const classes = node.properties?.className;
      if (classes?.length) span.className = classes.join(' ');
      append(span, node.children ?? []);
      parent.appendChild(span);
    }
  }
}

export function canHighlight(language: string | null | undefined): boolean {
  return !!language && lowlight.registered(language.toLowerCase());
}

/** The highlighted text as a fragment, or null for a language outside the list. */
export function highlightFragment(
  language: string | null | undefined,
  text: string,
): DocumentFragment | null {
  if (!language || !canHighlight(language)) return null;
  const tree = lowlight.highlight(language.toLowerCase(), text) as unknown as HastNode;
  const fragment = document.createDocumentFragment();
  append(fragment, tree.children ?? []);
  return fragment;
}
