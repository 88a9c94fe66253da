// A note body shown read-only. Links leave through the platform's external
// opener where the host has one (the desktop shell), else as new-window links.
import { useMemo, type MouseEvent } from 'react';
import { hasShellBridge, hostKind, openExternal } from '../../core/platform';
import { renderMarkdown } from './markdown';
import './markdown.css';

export interface MarkdownViewProps {
  markdown: string;
  className?: string;
}

export function openLinkExternally(event: MouseEvent<HTMLElement>): void {
  const link = (event.target as Element | null)?.closest?.('a[href]');
  if (!(link instanceof HTMLAnchorElement) || !event.currentTarget.contains(link)) return;
  const href = link.href;
  const kind = hostKind();
  // Elsewhere the link's own new-window target is the way out.
  if (kind !== 'desktop' && !(kind === null && hasShellBridge())) return;
  event.preventDefault();
  void openExternal(kind, href);
}

export function MarkdownView({ markdown, className }: MarkdownViewProps) {
  const html = useMemo(() => renderMarkdown(markdown), [markdown]);
  return (
    <div
      className={className ? `markdown-view ${className}` : 'markdown-view'}
      onClick={openLinkExternally}
      dangerouslySetInnerHTML={{ __html: html }}
    />
  );
}
