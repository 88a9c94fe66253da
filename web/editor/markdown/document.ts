// Whole documents: a top-level block that is still the very node read from
// the Markdown (ProseMirror shares unchanged nodes between versions of a
// document) is written back as its original text; changed and new blocks go
// through the serializer. So opening and saving a note changes nothing the
// user did not touch.
import type { Node as PMNode } from '@tiptap/pm/model';
import type { ParsedMarkdown } from './parse';
import { blockOptions, listKeyOf, serializeBlock } from './serialize';

export interface SourceMap {
  /** Original top-level nodes → their index among the parsed blocks. */
  index: WeakMap<PMNode, number>;
  parsed: ParsedMarkdown;
}

export function createSourceMap(doc: PMNode, parsed: ParsedMarkdown): SourceMap {
  const index = new WeakMap<PMNode, number>();
  if (parsed.blocks.length === doc.childCount) {
    doc.forEach((child, _, i) => index.set(child, i));
  }
  return { index, parsed };
}

function isEmptyParagraph(node: PMNode): boolean {
  return node.type.name === 'paragraph' && node.childCount === 0;
}

export function documentToMarkdown(doc: PMNode, sources: SourceMap | null): string {
  let out = '';
  let previousIndex = -2;
  let previousTrailer = '';
  let previous: { node: PMNode; key: string | null } | null = null;
  const count = doc.childCount;
  for (let i = 0; i < count; i++) {
    const child = doc.child(i);
    let original = sources?.index.get(child);
    // Two lists of one kind that were not neighbours in the source would
    // merge when read back: the second one is rewritten with the other marker.
    if (
      original !== undefined &&
      original !== previousIndex + 1 &&
      Object.keys(blockOptions(child, previous)).length > 0
    ) {
      original = undefined;
    }
    let text: string;
    if (original !== undefined) {
      text = sources?.parsed.blocks[original]?.raw ?? '';
      previous = { node: child, key: listKeyOf(child, {}) };
    } else {
      // Markdown has no empty paragraphs (the editor keeps one at the end for the cursor).
      if (isEmptyParagraph(child)) continue;
      const options = blockOptions(child, previous);
      text = serializeBlock(child, options);
      previous = { node: child, key: listKeyOf(child, options) };
    }
    if (out === '') {
      if (original === 0) out = sources?.parsed.leading ?? '';
    } else if (original !== undefined && original === previousIndex + 1) {
      out += previousTrailer;
    } else {
      out += '\n\n';
    }
    out += text;
    previousIndex = original ?? -2;
    previousTrailer =
      original !== undefined ? (sources?.parsed.blocks[original]?.trailer ?? '\n\n') : '\n\n';
  }
  if (!sources) return out;
  const last = sources.parsed.blocks.length - 1;
  if (previousIndex === last && last >= 0) return out + previousTrailer;
  return sources.parsed.endsWithNewline && out !== '' ? `${out}\n` : out;
}
