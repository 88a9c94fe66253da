import type { ReactNode } from 'react';
import './pieces.css';

interface SectionHeadProps {
  /** The id a section's aria-labelledby points at. */
  id: string;
  title: ReactNode;
  description?: ReactNode;
  actions?: ReactNode;
}

export function SectionHead({ id, title, description, actions }: SectionHeadProps) {
  return (
    <div className="section-head">
      <div className="section-head__text">
        <h2 className="section-head__title" id={id}>
          {title}
        </h2>
        {description ? <p className="section-head__desc">{description}</p> : null}
      </div>
      {actions ? <div className="section-head__actions">{actions}</div> : null}
    </div>
  );
}
