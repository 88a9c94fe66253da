// The heading row of a pane: title, optional subtitle, optional actions.
import type { ReactNode } from 'react';
import './list-pieces.css';

export interface PaneHeaderProps {
  title: ReactNode;
  subtitle?: ReactNode;
  actions?: ReactNode;
  /** Heading level of the title; 1 for a screen's main heading. */
  level?: 1 | 2;
}

export function PaneHeader({ title, subtitle, actions, level = 1 }: PaneHeaderProps) {
  const Heading = level === 1 ? 'h1' : 'h2';
  return (
    <header className="pane-header">
      <div className="pane-header-text">
        <Heading className="pane-title">{title}</Heading>
        {subtitle && <p className="pane-subtitle">{subtitle}</p>}
      </div>
      {actions && <div className="pane-actions">{actions}</div>}
    </header>
  );
}
