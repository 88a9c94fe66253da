// The editor's document features, in order. Links open nothing on click and
// accept only web and mail addresses, however they arrive.
import type { AnyExtension } from '@tiptap/core';
import StarterKit from '@tiptap/starter-kit';
import { TaskItem, TaskList } from '@tiptap/extension-list';
import { TableKit } from '@tiptap/extension-table';
import Image from '@tiptap/extension-image';
import { CodeBlock } from './codeBlock/CodeBlock';
import { Markdown } from './markdown/MarkdownExtension';
import { DirectTyping } from './directTyping';
import { isSafeHref } from './markdown/parse';

export const LINK_REL = 'noopener noreferrer nofollow';

export function editorExtensions(markdown: string): AnyExtension[] {
  return [
    StarterKit.configure({
      codeBlock: false,
      link: {
        openOnClick: false,
        autolink: true,
        linkOnPaste: true,
        defaultProtocol: 'https',
        protocols: [],
        HTMLAttributes: { rel: LINK_REL, target: '_blank' },
        isAllowedUri: (url) => isSafeHref(url),
      },
    }),
    CodeBlock,
    TaskList,
    TaskItem.configure({ nested: true }),
    TableKit.configure({ table: { resizable: false } }),
    Image.configure({
      inline: false,
      HTMLAttributes: { referrerpolicy: 'no-referrer', loading: 'lazy' },
    }),
    Markdown.configure({ content: markdown }),
    DirectTyping,
  ];
}
