// The formatting toolbar. Buttons keep the focus in the text (a press does
// not move the selection) and every action returns the focus there first.
import { Fragment, useRef, useState, type ChangeEvent, type ReactNode } from 'react';
import type { Editor } from '@tiptap/core';
import {
  BetweenHorizontalEnd,
  BetweenVerticalEnd,
  Bold,
  Code,
  Heading1,
  Heading2,
  Heading3,
  ImagePlus,
  Italic,
  Link,
  List,
  ListOrdered,
  ListTodo,
  LoaderCircle,
  Quote,
  SquareCode,
  Strikethrough,
  Table,
  Trash2,
  Unlink,
  X,
} from 'lucide-react';
import { translate, type CatalogueKey } from '../i18n/core';
import { PromptDialog } from '../core/frame/PromptDialog';
import { LINK_MAX_LENGTH, linkTarget } from './linkTarget';
import '../i18n/catalogue/later/editor';

interface Tool {
  key: CatalogueKey;
  icon: ReactNode;
  active: boolean;
  run: () => void;
  separatorBefore?: boolean;
}

export interface ToolbarProps {
  editor: Editor;
  uploading: boolean;
  canUpload: boolean;
  onPickImages: (files: File[]) => void;
}

/** What the toolbar shows for the current selection; it re-renders only when this changes. */
export function toolbarSignature(editor: Editor): string {
  const names = [
    'bold',
    'italic',
    'strike',
    'code',
    'bulletList',
    'orderedList',
    'taskList',
    'blockquote',
    'codeBlock',
    'link',
    'table',
  ];
  const flags = names.map((n) => (editor.isActive(n) ? '1' : '0'));
  for (const level of [1, 2, 3]) flags.push(editor.isActive('heading', { level }) ? '1' : '0');
  return flags.join('') + (editor.state.selection.empty ? 'e' : 's');
}

export function Toolbar({ editor, uploading, canUpload, onPickImages }: ToolbarProps) {
  const [linkOpen, setLinkOpen] = useState(false);
  const fileInput = useRef<HTMLInputElement>(null);
  const chain = () => editor.chain().focus();
  const inLink = editor.isActive('link');
  const inTable = editor.isActive('table');

  const tools: Tool[] = [
    {
      key: 'editor.tool.h1',
      icon: <Heading1 />,
      active: editor.isActive('heading', { level: 1 }),
      run: () => chain().toggleHeading({ level: 1 }).run(),
    },
    {
      key: 'editor.tool.h2',
      icon: <Heading2 />,
      active: editor.isActive('heading', { level: 2 }),
      run: () => chain().toggleHeading({ level: 2 }).run(),
    },
    {
      key: 'editor.tool.h3',
      icon: <Heading3 />,
      active: editor.isActive('heading', { level: 3 }),
      run: () => chain().toggleHeading({ level: 3 }).run(),
    },
    {
      key: 'editor.tool.bold',
      icon: <Bold />,
      active: editor.isActive('bold'),
      run: () => chain().toggleBold().run(),
      separatorBefore: true,
    },
    {
      key: 'editor.tool.italic',
      icon: <Italic />,
      active: editor.isActive('italic'),
      run: () => chain().toggleItalic().run(),
    },
    {
      key: 'editor.tool.strike',
      icon: <Strikethrough />,
      active: editor.isActive('strike'),
      run: () => chain().toggleStrike().run(),
    },
    {
      key: 'editor.tool.code',
      icon: <Code />,
      active: editor.isActive('code'),
      run: () => chain().toggleCode().run(),
    },
    {
      key: 'editor.tool.bulletList',
      icon: <List />,
      active: editor.isActive('bulletList'),
      run: () => chain().toggleBulletList().run(),
      separatorBefore: true,
    },
    {
      key: 'editor.tool.orderedList',
      icon: <ListOrdered />,
      active: editor.isActive('orderedList'),
      run: () => chain().toggleOrderedList().run(),
    },
    {
      key: 'editor.tool.taskList',
      icon: <ListTodo />,
      active: editor.isActive('taskList'),
      run: () => chain().toggleTaskList().run(),
    },
    {
      key: 'editor.tool.quote',
      icon: <Quote />,
      active: editor.isActive('blockquote'),
      run: () => chain().toggleBlockquote().run(),
    },
    {
      key: 'editor.tool.codeBlock',
      icon: <SquareCode />,
      active: editor.isActive('codeBlock'),
      run: () => chain().toggleCodeBlock().run(),
    },
    {
      key: inLink ? 'editor.tool.unlink' : 'editor.tool.link',
      icon: inLink ? <Unlink /> : <Link />,
      active: inLink,
      run: () => {
        if (inLink) chain().extendMarkRange('link').unsetLink().run();
        else setLinkOpen(true);
      },
      separatorBefore: true,
    },
    {
      key: 'editor.tool.table',
      icon: <Table />,
      active: inTable,
      run: () => chain().insertTable({ rows: 3, cols: 3, withHeaderRow: true }).run(),
    },
  ];

  const tableTools: Array<{ key: CatalogueKey; icon: ReactNode; run: () => void }> = [
    {
      key: 'editor.table.addRow',
      icon: <BetweenHorizontalEnd />,
      run: () => chain().addRowAfter().run(),
    },
    {
      key: 'editor.table.addColumn',
      icon: <BetweenVerticalEnd />,
      run: () => chain().addColumnAfter().run(),
    },
    { key: 'editor.table.deleteRow', icon: <X />, run: () => chain().deleteRow().run() },
    { key: 'editor.table.deleteColumn', icon: <X />, run: () => chain().deleteColumn().run() },
    { key: 'editor.table.delete', icon: <Trash2 />, run: () => chain().deleteTable().run() },
  ];

  const submitLink = (text: string) => {
    setLinkOpen(false);
    const href = linkTarget(text);
    if (editor.state.selection.empty) {
      chain()
        .insertContent({
          type: 'text',
          text: text.trim(),
          marks: [{ type: 'link', attrs: { href } }],
        })
        .run();
    } else {
      chain().extendMarkRange('link').setLink({ href }).run();
    }
  };

  const onFiles = (event: ChangeEvent<HTMLInputElement>) => {
    const files = Array.from(event.target.files ?? []);
    // Reset, so choosing the same file again is a change too.
    event.target.value = '';
    if (files.length) onPickImages(files);
  };

  const button = (
    key: CatalogueKey,
    icon: ReactNode,
    run: () => void,
    active?: boolean,
    disabled?: boolean,
  ) => (
    <button
      type="button"
      className="editor-tool"
      title={translate(key)}
      aria-label={translate(key)}
      aria-pressed={active === undefined ? undefined : active}
      disabled={disabled}
      onMouseDown={(e) => e.preventDefault()}
      onClick={run}
    >
      {icon}
    </button>
  );

  return (
    <div className="editor-toolbar" role="toolbar" aria-label={translate('editor.toolbarAria')}>
      {tools.map((tool) => (
        <Fragment key={tool.key}>
          {tool.separatorBefore && <span className="editor-tool-separator" aria-hidden="true" />}
          {button(tool.key, tool.icon, tool.run, tool.active)}
        </Fragment>
      ))}
      {canUpload && (
        <>
          {button(
            uploading ? 'editor.tool.imageUploading' : 'editor.tool.image',
            <ImagePlus />,
            () => {
              editor.commands.focus();
              fileInput.current?.click();
            },
            undefined,
            uploading,
          )}
          <input
            ref={fileInput}
            type="file"
            accept="image/*"
            multiple
            hidden
            tabIndex={-1}
            onChange={onFiles}
          />
        </>
      )}
      {inTable && (
        <span className="editor-table-tools">
          <span className="editor-tool-separator" aria-hidden="true" />
          {tableTools.map((tool) => (
            <Fragment key={tool.key}>{button(tool.key, tool.icon, tool.run)}</Fragment>
          ))}
        </span>
      )}
      {uploading && (
        <span className="editor-uploading" role="status">
          <LoaderCircle className="spin" aria-hidden="true" />
          {translate('editor.uploading')}
        </span>
      )}
      <PromptDialog
        open={linkOpen}
        title={translate('editor.link.title')}
        label={translate('editor.link.label')}
        placeholder="https://"
        confirmLabel={translate('common.ok')}
        maxLength={LINK_MAX_LENGTH}
        onSubmit={submitLink}
        onClose={() => {
          setLinkOpen(false);
          editor.commands.focus();
        }}
      />
    </div>
  );
}
