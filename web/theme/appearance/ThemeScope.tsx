// A box that shows a theme of its own: the theme's layout and colour
// variables as inline custom properties, so only its content takes them.
import type { CSSProperties, ReactNode } from 'react';
import { colourVariables, layoutVariables } from '../css';
import type { Scheme } from '../document';
import type { ResolvedTheme } from '../resolve';

export function scopeStyle(theme: ResolvedTheme, scheme: Scheme): CSSProperties {
  const style: Record<string, string> = {};
  for (const [name, value] of [
    ...layoutVariables(theme),
    ...colourVariables(theme.colors[scheme], scheme),
  ]) {
    if (name === 'color-scheme') style.colorScheme = value;
    else style[name] = value;
  }
  return style as CSSProperties;
}

interface ThemeScopeProps {
  theme: ResolvedTheme;
  scheme: Scheme;
  className?: string;
  children: ReactNode;
}

export function ThemeScope({ theme, scheme, className, children }: ThemeScopeProps) {
  return (
    <div
      className={className ? `theme-scope ${className}` : 'theme-scope'}
      style={scopeStyle(theme, scheme)}
      data-scheme={scheme}
      data-base={theme.base}
    >
      {children}
    </div>
  );
}
