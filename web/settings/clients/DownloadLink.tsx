// A download from the release folder. Inside the desktop shell a click is
// handed to the system browser (the shell's web view cannot save downloads);
// where that is not possible the address opens in a new window.
import type { MouseEvent, ReactNode } from 'react';
import { hostKind, isAppHost, openExternal } from '../../core/platform';

interface DownloadLinkProps {
  href: string;
  /** The saved file's name; a plain link when absent. */
  fileName?: string;
  primary?: boolean;
  /** A text link instead of a button. */
  plain?: boolean;
  children: ReactNode;
}

export function DownloadLink({ href, fileName, primary, plain, children }: DownloadLinkProps) {
  const onClick = (event: MouseEvent<HTMLAnchorElement>) => {
    const kind = hostKind();
    if (!isAppHost() || kind === 'android') return;
    event.preventDefault();
    const url = new URL(href, window.location.href).href;
    void openExternal(kind, url).then((done) => {
      if (!done) window.open(url, '_blank', 'noopener,noreferrer');
    });
  };
  return (
    <a
      className={plain ? undefined : primary ? 'button button-primary' : 'button'}
      href={href}
      target="_blank"
      rel="noopener noreferrer"
      download={fileName}
      onClick={onClick}
    >
      {children}
    </a>
  );
}
