// Inserting chosen, pasted or dropped images: one upload after another, in
// order. A failure stops the batch (the images already in stay); an image the
// server keeps but cannot show inline is not a failure: the batch goes on and
// reports it once at the end.
import type { Editor } from '@tiptap/core';
import { NodeSelection } from '@tiptap/pm/state';

/** Raised by an upload callback for an image that is stored but cannot be shown in the text. */
export class NoInlineImage extends Error {
  constructor() {
    super('no-inline');
    this.name = 'NoInlineImage';
  }
}

export type UploadProblem =
  { kind: 'failed'; message: string; noInline: number } | { kind: 'noInline'; count: number };

export type UploadImage = (file: File) => Promise<string>;

export function imageFiles(
  list: FileList | DataTransferItemList | File[] | null | undefined,
): File[] {
  if (!list) return [];
  const files: File[] = [];
  for (const entry of Array.from(list as ArrayLike<File | DataTransferItem>)) {
    const file = entry instanceof File ? entry : entry.kind === 'file' ? entry.getAsFile() : null;
    if (file && file.type.startsWith('image/')) files.push(file);
  }
  return files;
}

export async function insertImages(
  editor: Editor,
  files: File[],
  upload: UploadImage,
  fallbackMessage: string,
): Promise<UploadProblem | null> {
  let noInline = 0;
  for (const file of files) {
    let url: string;
    try {
      url = await upload(file);
    } catch (error) {
      if (error instanceof NoInlineImage) {
        noInline++;
        continue;
      }
      const message = error instanceof Error && error.message ? error.message : fallbackMessage;
      return { kind: 'failed', message, noInline };
    }
    if (editor.isDestroyed) return null;
    const image = { type: 'image', attrs: { src: url, alt: file.name } };
    const { selection } = editor.state;
    // After an insertion the new image is selected; the next one goes after
    // it instead of replacing it.
    if (selection instanceof NodeSelection)
      editor.chain().focus().insertContentAt(selection.to, image).run();
    else editor.chain().focus().insertContent(image).run();
  }
  return noInline ? { kind: 'noInline', count: noInline } : null;
}
