// Syntax highlighting as decorations, computed per code block and only for
// blocks that changed: a keystroke re-highlights its own block, not every
// block of the note. On opening, blocks are highlighted in short slices after
// the first paint, so a long note shows its text at once.
import { Plugin, PluginKey, type EditorState, type Transaction } from '@tiptap/pm/state';
import { Decoration, DecorationSet } from '@tiptap/pm/view';
import type { Node as PMNode } from '@tiptap/pm/model';
import { lowlight } from './lowlight';

interface Span {
  from: number;
  to: number;
  className: string;
}

interface HastNode {
  type: string;
  value?: string;
  properties?: { className?: string[] };
  children?: HastNode[];
}

const spanCache = new WeakMap<PMNode, Span[]>();

function collect(nodes: HastNode[], classes: string[], offset: number, out: Span[]): number {
  for (const node of nodes) {
    if (node.type === 'text') {
      const length = node.value?.length ?? 0;
      if (classes.length && length)
        out.push({ from: offset, to: offset + length, className: classes.join(' ') });
      offset += length;
    } else if (node.children) {
      const own = node.properties?.className ?? [];
      offset = collect(node.children, own.length ? [...classes, ...own] : classes, offset, out);
    }
  }
  return offset;
}

/** Spans of one block's text; none for an unknown language (no guessing). */
export function highlightSpans(node: PMNode): Span[] {
  const cached = spanCache.get(node);
  if (cached) return cached;
  const language = String(node.attrs.language ?? '').toLowerCase();
  let spans: Span[] = [];
  if (language && lowlight.registered(language)) {
    const tree = lowlight.highlight(language, node.textContent) as unknown as HastNode;
    collect(tree.children ?? [], [], 0, (spans = []));
  }
  spanCache.set(node, spans);
  return spans;
}

function decorationsOf(node: PMNode, pos: number): Decoration[] {
  const start = pos + 1;
  return highlightSpans(node).map((s) =>
    Decoration.inline(start + s.from, start + s.to, { class: s.className }),
  );
}

interface HighlightState {
  set: DecorationSet;
  /** Where the opening pass goes on; null when it is done. */
  pending: number | null;
}

interface Meta {
  blocks: Array<{ pos: number }>;
  pending: number | null;
}

const key = new PluginKey<HighlightState>('codeHighlight');

function rehighlight(
  set: DecorationSet,
  doc: PMNode,
  positions: number[],
  typeName: string,
): DecorationSet {
  let next = set;
  for (const pos of positions) {
    const node = doc.nodeAt(pos);
    if (!node || node.type.name !== typeName) continue;
    next = next.remove(next.find(pos, pos + node.nodeSize));
    next = next.add(doc, decorationsOf(node, pos));
  }
  return next;
}

function changedBlocks(tr: Transaction, typeName: string): number[] {
  const positions = new Set<number>();
  tr.mapping.maps.forEach((map, index) => {
    map.forEach((_oldStart, _oldEnd, newStart, newEnd) => {
      // Map the range through the steps that follow into the final document.
      const rest = tr.mapping.slice(index + 1);
      const from = rest.map(newStart, -1);
      const to = Math.min(tr.doc.content.size, rest.map(newEnd, 1));
      tr.doc.nodesBetween(
        Math.max(0, from - 1),
        Math.min(tr.doc.content.size, to + 1),
        (node, pos) => {
          if (node.type.name === typeName) {
            positions.add(pos);
            return false;
          }
          return !node.isTextblock;
        },
      );
    });
  });
  return [...positions];
}

const SLICE_MS = 12;

export function codeHighlightPlugin(typeName: string): Plugin<HighlightState> {
  return new Plugin<HighlightState>({
    key,
    state: {
      init: () => ({ set: DecorationSet.empty, pending: 0 }),
      apply(tr, value) {
        let set = value.set.map(tr.mapping, tr.doc);
        let pending = value.pending === null ? null : tr.mapping.map(value.pending);
        if (tr.docChanged) set = rehighlight(set, tr.doc, changedBlocks(tr, typeName), typeName);
        const meta = tr.getMeta(key) as Meta | undefined;
        if (meta) {
          set = rehighlight(
            set,
            tr.doc,
            meta.blocks.map((b) => b.pos),
            typeName,
          );
          pending = meta.pending;
        }
        return { set, pending };
      },
    },
    props: {
      decorations: (state: EditorState) => key.getState(state)?.set,
    },
    view(view) {
      let timer: ReturnType<typeof setTimeout> | null = null;
      const step = () => {
        timer = null;
        const state = key.getState(view.state);
        if (!state || state.pending === null) return;
        const { doc } = view.state;
        const until = performance.now() + SLICE_MS;
        const blocks: Array<{ pos: number }> = [];
        let next: number | null = null;
        doc.nodesBetween(
          Math.min(state.pending, doc.content.size),
          doc.content.size,
          (node, pos) => {
            if (next !== null) return false;
            if (node.type.name === typeName) {
              if (pos >= state.pending!) {
                highlightSpans(node);
                blocks.push({ pos });
                if (performance.now() > until) next = pos + node.nodeSize;
              }
              return false;
            }
            return !node.isTextblock;
          },
        );
        view.dispatch(
          view.state.tr.setMeta(key, { blocks, pending: next }).setMeta('addToHistory', false),
        );
        if (next !== null) timer = setTimeout(step, 0);
      };
      timer = setTimeout(step, 0);
      return {
        destroy() {
          if (timer) clearTimeout(timer);
        },
      };
    },
  });
}
