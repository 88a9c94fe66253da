// Runs inside the shell's page (sent as source text with each command): finds
// elements the way Playwright's locators do, and keeps the page's console
// lines until the harness collects them. Self-contained on purpose: nothing
// outside the function body exists in the page.

export type TextMatch = { text: string; exact?: boolean } | { source: string; flags: string };

export type LocatorStep =
  | { kind: 'css'; selector: string }
  | { kind: 'role'; role: string; name?: TextMatch; level?: number; includeHidden?: boolean }
  | { kind: 'text'; match: TextMatch }
  | { kind: 'label'; match: TextMatch }
  | { kind: 'nth'; index: number };

export interface FindResult {
  elements: unknown[];
  console: string[];
}

export function findInPage(steps: LocatorStep[]): FindResult {
  type Win = Window & { __shellE2eConsole?: string[] };
  const win = window as Win;
  if (!win.__shellE2eConsole) {
    const lines: string[] = [];
    win.__shellE2eConsole = lines;
    const show = (value: unknown) => {
      if (value instanceof Error) return `${value.name}: ${value.message}`;
      if (typeof value === 'string') return value;
      try {
        return JSON.stringify(value);
      } catch {
        return String(value);
      }
    };
    for (const level of ['log', 'info', 'warn', 'error', 'debug'] as const) {
      const original = console[level].bind(console);
      console[level] = (...args: unknown[]) => {
        lines.push(`[${level}] ${args.map(show).join(' ')}`);
        original(...args);
      };
    }
    addEventListener('error', (e) => lines.push(`[page error] ${e.message}`));
    addEventListener('unhandledrejection', (e) => lines.push(`[unhandled] ${show(e.reason)}`));
  }

  const normalise = (text: string | null | undefined) => (text ?? '').replace(/\s+/g, ' ').trim();
  const matches = (text: string, m: TextMatch) => {
    if ('source' in m) return new RegExp(m.source, m.flags).test(text);
    return m.exact ? text === normalise(m.text) : text.toLowerCase().includes(m.text.toLowerCase());
  };
  const hidden = (el: Element) => {
    for (let e: Element | null = el; e; e = e.parentElement) {
      if (e.getAttribute('aria-hidden') === 'true' || (e as HTMLElement).hidden) return true;
      const style = getComputedStyle(e);
      if (style.display === 'none') return true;
      if (e === el && style.visibility === 'hidden') return true;
    }
    // Inside a closed <details>, only the summary shows.
    const details = el.parentElement?.closest('details:not([open])');
    return !!details && !el.closest('summary');
  };
  const textOf = (el: Element): string => {
    let text = '';
    for (const node of Array.from(el.childNodes)) {
      if (node.nodeType === Node.TEXT_NODE) text += node.textContent;
      else if (node instanceof Element && node.getAttribute('aria-hidden') !== 'true') {
        text += ` ${textOf(node)} `;
      }
    }
    return text;
  };
  const byIds = (ids: string) =>
    ids
      .split(/\s+/)
      .map((id) => document.getElementById(id))
      .filter((e): e is HTMLElement => !!e);
  const labelOf = (el: Element): string => {
    const labelledBy = el.getAttribute('aria-labelledby');
    if (labelledBy) return normalise(byIds(labelledBy).map(textOf).join(' '));
    const aria = el.getAttribute('aria-label');
    if (aria) return normalise(aria);
    const labels = (el as HTMLInputElement).labels;
    if (labels && labels.length) return normalise(Array.from(labels).map(textOf).join(' '));
    return '';
  };
  const implicitRole = (el: Element): string => {
    const tag = el.tagName.toLowerCase();
    const type = (el.getAttribute('type') ?? 'text').toLowerCase();
    if (tag === 'button' || (tag === 'input' && ['button', 'submit', 'reset'].includes(type)))
      return 'button';
    if (tag === 'a' && el.hasAttribute('href')) return 'link';
    if (/^h[1-6]$/.test(tag)) return 'heading';
    if (tag === 'input' && type === 'checkbox') return 'checkbox';
    if (tag === 'input' && type === 'radio') return 'radio';
    if (tag === 'input' && ['text', 'email', 'url', 'tel', 'search'].includes(type))
      return 'textbox';
    if (tag === 'textarea') return 'textbox';
    if (tag === 'nav') return 'navigation';
    if (tag === 'main') return 'main';
    if (tag === 'dialog') return 'dialog';
    if (tag === 'meter') return 'meter';
    if (tag === 'summary') return 'button';
    if (tag === 'ul' || tag === 'ol') return 'list';
    if (tag === 'li') return 'listitem';
    return '';
  };
  const roleOf = (el: Element) => el.getAttribute('role')?.split(/\s+/)[0] ?? implicitRole(el);
  const nameOf = (el: Element) => {
    const label = labelOf(el);
    if (label) return label;
    const role = roleOf(el);
    if (
      ['button', 'link', 'heading', 'radio', 'checkbox', 'tab', 'menuitem', 'option'].includes(role)
    )
      return normalise(textOf(el)) || normalise(el.getAttribute('title'));
    return normalise(el.getAttribute('title'));
  };
  const levelOf = (el: Element) => {
    const aria = el.getAttribute('aria-level');
    if (aria) return Number(aria);
    const m = /^h([1-6])$/i.exec(el.tagName);
    return m ? Number(m[1]) : undefined;
  };
  const below = (roots: Element[]) => {
    const all: Element[] = [];
    for (const root of roots) all.push(...Array.from(root.querySelectorAll('*')));
    return [...new Set(all)];
  };

  let current: Element[] = [document.documentElement];
  for (const step of steps) {
    if (step.kind === 'nth') {
      const picked = step.index < 0 ? current[current.length + step.index] : current[step.index];
      current = picked ? [picked] : [];
    } else if (step.kind === 'css') {
      const found: Element[] = [];
      for (const root of current) found.push(...Array.from(root.querySelectorAll(step.selector)));
      current = [...new Set(found)];
    } else if (step.kind === 'role') {
      current = below(current).filter(
        (el) =>
          roleOf(el) === step.role &&
          (step.includeHidden || !hidden(el)) &&
          (step.level === undefined || levelOf(el) === step.level) &&
          (!step.name || matches(nameOf(el), step.name)),
      );
    } else if (step.kind === 'label') {
      current = below(current).filter((el) => {
        if (!/^(input|textarea|select)$/i.test(el.tagName) && !el.hasAttribute('role'))
          return false;
        const label = labelOf(el);
        return !!label && matches(label, step.match) && !hidden(el);
      });
    } else {
      // The innermost elements whose text matches, like Playwright's getByText.
      const candidates = below(current).filter(
        (el) =>
          !/^(script|style|head|title)$/i.test(el.tagName) &&
          !hidden(el) &&
          matches(normalise(textOf(el)), step.match),
      );
      current = candidates.filter((el) => !candidates.some((o) => o !== el && el.contains(o)));
    }
  }
  return { elements: current, console: win.__shellE2eConsole.splice(0) };
}
