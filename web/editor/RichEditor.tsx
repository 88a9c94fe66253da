// The rich-text editor: built once from its initial Markdown (the caller
// rebuilds it, by key, to show other content), read back with
// `editor.getMarkdown()`. The editor itself is plain ProseMirror DOM; React
// renders only the toolbar, so typing does not re-render React.
import { useEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { Editor } from '@tiptap/core';
import { translate } from '../i18n/core';
import { editorExtensions } from './extensions';
import { computeOutline, type Outline } from './outline';
import { imageFiles, insertImages, type UploadImage, type UploadProblem } from './imageInsert';
import { Toolbar, toolbarSignature } from './Toolbar';
import './base.css';
import './editor.css';
import '../i18n/catalogue/later/editor';

export interface RichEditorProps {
  initialMarkdown: string;
  editable: boolean;
  onChange?: () => void;
  onReady?: (editor: Editor | null) => void;
  onOutline?: (outline: Outline) => void;
  onUploadImage?: UploadImage;
  onUploadError?: (problem: UploadProblem) => void;
  toolbarHost?: HTMLElement | null;
}

const OUTLINE_DELAY_MS = 300;

export function RichEditor(props: RichEditorProps) {
  const mount = useRef<HTMLDivElement>(null);
  const [editor, setEditor] = useState<Editor | null>(null);
  const [, setTick] = useState(0);
  const [uploading, setUploading] = useState(false);
  const latest = useRef(props);
  latest.current = props;
  const uploadingRef = useRef(false);

  const runUploads = (instance: Editor, files: File[]) => {
    const upload = latest.current.onUploadImage;
    if (!upload || !files.length || uploadingRef.current) return;
    uploadingRef.current = true;
    setUploading(true);
    void insertImages(instance, files, upload, translate('editor.uploadFailed')).then((problem) => {
      uploadingRef.current = false;
      if (!instance.isDestroyed) setUploading(false);
      if (problem) latest.current.onUploadError?.(problem);
    });
  };

  useEffect(() => {
    const element = mount.current;
    if (!element) return;
    let outlineTimer: ReturnType<typeof setTimeout> | null = null;
    let frame = 0;
    let signature = '';
    const instance: Editor = new Editor({
      element,
      extensions: editorExtensions(props.initialMarkdown),
      editable: props.editable,
      // The base rules come with base.css, before the document is built.
      injectCSS: false,
      editorProps: {
        attributes: {
          class: 'prose editor-surface',
          'aria-label': translate('editor.bodyAria'),
          spellcheck: 'false',
        },
        handlePaste: (_view, event) => {
          const files = imageFiles(event.clipboardData?.files);
          if (!files.length || !latest.current.onUploadImage) return false;
          event.preventDefault();
          runUploads(instance, files);
          return true;
        },
        handleDrop: (_view, event, _slice, moved) => {
          if (moved) return false;
          const files = imageFiles(event.dataTransfer?.files);
          if (!files.length || !latest.current.onUploadImage) return false;
          event.preventDefault();
          runUploads(instance, files);
          return true;
        },
      },
      onUpdate: () => {
        latest.current.onChange?.();
        if (outlineTimer) clearTimeout(outlineTimer);
        outlineTimer = setTimeout(() => {
          outlineTimer = null;
          latest.current.onOutline?.(computeOutline(instance.state.doc));
        }, OUTLINE_DELAY_MS);
      },
      onTransaction: () => {
        // The toolbar follows the selection, at most once a frame and only
        // when what it shows changes: every React commit measures the
        // selection inside the focused editor, which costs time in long notes.
        if (frame) return;
        frame = requestAnimationFrame(() => {
          frame = 0;
          const next = toolbarSignature(instance);
          if (next === signature) return;
          signature = next;
          setTick((n) => n + 1);
        });
      },
    });
    setEditor(instance);
    latest.current.onReady?.(instance);
    latest.current.onOutline?.(computeOutline(instance.state.doc));
    return () => {
      if (outlineTimer) clearTimeout(outlineTimer);
      if (frame) cancelAnimationFrame(frame);
      latest.current.onReady?.(null);
      instance.destroy();
      setEditor(null);
    };
    // Built once: later changes of the initial Markdown are ignored by design.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  useEffect(() => {
    if (editor && editor.isEditable !== props.editable) editor.setEditable(props.editable, false);
  }, [editor, props.editable]);

  const toolbar =
    editor && props.editable ? (
      <Toolbar
        editor={editor}
        uploading={uploading}
        canUpload={!!props.onUploadImage}
        onPickImages={(files) => runUploads(editor, files)}
      />
    ) : null;

  return (
    <div className="rich-editor">
      {toolbar && (props.toolbarHost ? createPortal(toolbar, props.toolbarHost) : toolbar)}
      <div ref={mount} className="rich-editor-mount" />
    </div>
  );
}

export default RichEditor;
