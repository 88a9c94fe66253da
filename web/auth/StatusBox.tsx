import type { ComponentType, ReactNode } from 'react';
import { CircleAlert, CircleCheck, Info, LoaderCircle, TriangleAlert } from 'lucide-react';

export type StatusTone = 'info' | 'ok' | 'busy' | 'error' | 'warn';

const ICONS: Record<
  StatusTone,
  ComponentType<{ size?: number; className?: string; 'aria-hidden'?: 'true' }>
> = {
  info: Info,
  ok: CircleCheck,
  busy: LoaderCircle,
  error: CircleAlert,
  warn: TriangleAlert,
};

export interface StatusBoxProps {
  tone: StatusTone;
  icon?: ComponentType<{ size?: number; className?: string; 'aria-hidden'?: 'true' }>;
  title: ReactNode;
  text?: ReactNode;
  actions?: ReactNode;
}

export function StatusBox({ tone, icon, title, text, actions }: StatusBoxProps) {
  const Icon = icon ?? ICONS[tone];
  const urgent = tone === 'error' || tone === 'warn';
  return (
    <div
      className={`status-box status-${tone}`}
      role={urgent ? 'alert' : 'status'}
      aria-busy={tone === 'busy' ? true : undefined}
    >
      <Icon size={20} aria-hidden="true" className={tone === 'busy' ? 'spin' : undefined} />
      <div className="status-content">
        <p className="status-title">{title}</p>
        {text && <div className="status-text">{text}</div>}
        {actions && <div className="status-actions">{actions}</div>}
      </div>
    </div>
  );
}
