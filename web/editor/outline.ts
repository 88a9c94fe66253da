// The outline the note page shows: headings of levels 1 to 3 and the number
// of characters that are not white space.
import type { Node as PMNode } from '@tiptap/pm/model';

export interface OutlineHeading {
  level: number;
  text: string;
  pos: number;
}

export interface Outline {
  headings: OutlineHeading[];
  chars: number;
}

export function computeOutline(doc: PMNode): Outline {
  const headings: OutlineHeading[] = [];
  let chars = 0;
  doc.descendants((node, pos) => {
    if (node.isText) {
      const text = node.text ?? '';
      chars += text.length - (text.match(/\s/g)?.length ?? 0);
      return false;
    }
    if (node.type.name === 'heading' && node.attrs.level <= 3) {
      const text = node.textContent.trim();
      if (text) headings.push({ level: Number(node.attrs.level), text, pos });
    }
    return true;
  });
  return { headings, chars };
}
