// Reading and writing the document as Markdown: the initial content is parsed
// before the editor builds its document, and `editor.getMarkdown()` writes it
// back (untouched blocks verbatim, see document.ts).
import { Extension, type Editor, type JSONContent } from '@tiptap/core';
import { parseMarkdown } from './parse';
import { createSourceMap, documentToMarkdown, type SourceMap } from './document';
import { InlineImage, MarkdownAttributes, VerbatimBlock, VerbatimInline } from './schemaParts';
import type { ParsedMarkdown } from './parse';
import type { Node as PMNode, Schema } from '@tiptap/pm/model';

declare module '@tiptap/core' {
  interface Editor {
    /** The document as Markdown. */
    getMarkdown: () => string;
  }
}

export interface MarkdownOptions {
  /** The Markdown the editor starts from. */
  content: string;
}

interface MarkdownStorage {
  sources: SourceMap | null;
}

export const Markdown = Extension.create<MarkdownOptions, MarkdownStorage>({
  name: 'markdown',

  addOptions() {
    return { content: '' };
  },

  addStorage() {
    return { sources: null };
  },

  addExtensions() {
    return [VerbatimBlock, VerbatimInline, InlineImage, MarkdownAttributes];
  },

  onBeforeCreate() {
    const parsed = parseMarkdown(this.options.content);
    const doc = buildDocument(this.editor.schema, parsed);
    this.storage.sources = createSourceMap(doc, parsed);
    // TipTap takes a ready node as content (typed as JSON only).
    this.editor.options.content = doc as unknown as JSONContent;
    const editor = this.editor as Editor;
    editor.getMarkdown = () => documentToMarkdown(editor.state.doc, this.storage.sources);
  },
});

/**
 * The parsed document as nodes. A block the schema refuses (it should not
 * happen, but losing text is worse than showing it as source) is kept as a
 * verbatim block of its Markdown.
 */
function buildDocument(schema: Schema, parsed: ParsedMarkdown): PMNode {
  try {
    const doc = schema.nodeFromJSON(parsed.doc);
    doc.check();
    return doc;
  } catch {
    const children = (parsed.doc.content ?? []).map((json, index) => {
      try {
        const node = schema.nodeFromJSON(json);
        node.check();
        return node;
      } catch {
        return schema.node('mdBlock', { raw: parsed.blocks[index]?.raw ?? '' });
      }
    });
    return schema.node('doc', null, children);
  }
}
