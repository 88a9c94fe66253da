// A button that opens a list of actions, placed up or down by the room there
// is, with keyboard movement and Escape that closes only the menu.
import {
  useEffect,
  useId,
  useRef,
  useState,
  type ComponentType,
  type KeyboardEvent,
  type ReactNode,
} from 'react';
import { Ellipsis } from 'lucide-react';
import { menuOpensUp } from './menuPlacement';
import './menu.css';

export interface MenuItem {
  label: string;
  icon?: ComponentType<{ size?: number; 'aria-hidden'?: boolean | 'true' }>;
  run: () => void;
  danger?: boolean;
  disabled?: boolean;
}

export interface MenuProps {
  items: readonly (MenuItem | null | undefined | false)[];
  label: string;
  trigger?: ReactNode;
  small?: boolean;
  className?: string;
}

export function Menu({ items, label, trigger, small, className }: MenuProps) {
  const entries = items.filter((item): item is MenuItem => Boolean(item));
  const [open, setOpen] = useState(false);
  const [up, setUp] = useState(false);
  const triggerRef = useRef<HTMLButtonElement>(null);
  const listRef = useRef<HTMLDivElement>(null);
  const rootRef = useRef<HTMLDivElement>(null);
  const listId = useId();

  const enabledButtons = () =>
    [...(listRef.current?.querySelectorAll<HTMLButtonElement>('[role="menuitem"]') ?? [])].filter(
      (b) => !b.disabled,
    );

  useEffect(() => {
    if (!open) return;
    const frame = requestAnimationFrame(() => enabledButtons()[0]?.focus());
    const onPointer = (event: PointerEvent) => {
      if (!rootRef.current?.contains(event.target as Node)) setOpen(false);
    };
    document.addEventListener('pointerdown', onPointer, true);
    return () => {
      cancelAnimationFrame(frame);
      document.removeEventListener('pointerdown', onPointer, true);
    };
  }, [open]);

  const toggle = () => {
    if (!open && triggerRef.current) {
      setUp(
        menuOpensUp(triggerRef.current.getBoundingClientRect(), window.innerHeight, entries.length),
      );
    }
    setOpen(!open);
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (!open) return;
    if (event.key === 'Escape') {
      // Keep the key from a surrounding dialog, which would close as well.
      event.preventDefault();
      event.stopPropagation();
      setOpen(false);
      triggerRef.current?.focus();
      return;
    }
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      const buttons = enabledButtons();
      if (buttons.length === 0) return;
      const at = buttons.indexOf(document.activeElement as HTMLButtonElement);
      const step = event.key === 'ArrowDown' ? 1 : -1;
      const next = at < 0 ? 0 : (at + step + buttons.length) % buttons.length;
      buttons[next]?.focus();
    }
  };

  return (
    <div
      ref={rootRef}
      className={['menu', small ? 'menu-small' : '', className ?? ''].join(' ').trim()}
      onKeyDown={onKeyDown}
    >
      <button
        ref={triggerRef}
        type="button"
        className="icon-button menu-trigger"
        aria-label={label}
        title={label}
        aria-haspopup="menu"
        aria-expanded={open}
        aria-controls={open ? listId : undefined}
        onClick={(event) => {
          event.stopPropagation();
          event.preventDefault();
          toggle();
        }}
      >
        {trigger ?? <Ellipsis aria-hidden="true" size={small ? 16 : 18} />}
      </button>
      {open && (
        <div
          ref={listRef}
          id={listId}
          role="menu"
          aria-label={label}
          className={up ? 'menu-list menu-up' : 'menu-list'}
        >
          {entries.map((item, i) => {
            const Icon = item.icon;
            return (
              <button
                key={`${i}-${item.label}`}
                type="button"
                role="menuitem"
                className={item.danger ? 'menu-item menu-danger' : 'menu-item'}
                disabled={item.disabled}
                onClick={(event) => {
                  event.stopPropagation();
                  setOpen(false);
                  // The item goes away with the menu. A dialog the action opens
                  // gives the focus back to what was focused when it opened,
                  // so that must be the trigger, not the removed item.
                  triggerRef.current?.focus();
                  item.run();
                }}
              >
                {Icon && <Icon size={16} aria-hidden="true" />}
                <span>{item.label}</span>
              </button>
            );
          })}
        </div>
      )}
    </div>
  );
}
