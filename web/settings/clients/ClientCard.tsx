import type { ComponentType, ReactNode } from 'react';

interface ClientCardProps {
  id: string;
  icon: ComponentType<{ size?: number; 'aria-hidden'?: boolean | 'true' }>;
  title: ReactNode;
  chip?: ReactNode;
  /** The current-device chip's text, when this card is the current one. */
  current?: string | null;
  sub: ReactNode;
  wide?: boolean;
  children?: ReactNode;
}

export function ClientCard({
  id,
  icon: Icon,
  title,
  chip,
  current,
  sub,
  wide,
  children,
}: ClientCardProps) {
  const titleId = `client-card-${id}`;
  return (
    <article
      className={wide ? 'clients-card is-wide' : 'clients-card'}
      aria-labelledby={titleId}
      data-card={id}
    >
      <header className="clients-card__head">
        <span className="clients-card__icon">
          <Icon size={20} aria-hidden="true" />
        </span>
        <div className="clients-card__titles">
          <h3 className="clients-card__title" id={titleId}>
            {title}
            {chip}
            {current && <span className="clients-chip clients-chip--current">{current}</span>}
          </h3>
          <p className="clients-card__sub">{sub}</p>
        </div>
      </header>
      <div className="clients-card__body">{children}</div>
    </article>
  );
}
