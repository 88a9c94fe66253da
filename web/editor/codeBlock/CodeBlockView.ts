// The code block's view in plain DOM (a React view per block makes a note
// with hundreds of blocks slow to open): a header outside the editable text
// with the language picker or label and a copy button, above the code.
// Highlighting is a layer behind the editable text (which is drawn
// transparent over it), rebuilt for this block alone when its text or
// language changes, and first drawn in idle time after the note opens.
import type { Node as PMNode } from '@tiptap/pm/model';
import type { NodeView, EditorView } from '@tiptap/pm/view';
import { translate } from '../../i18n/core';
import { CODE_LANGUAGES, findLanguage } from './languages';
import { highlightFragment } from './highlight';
import '../../i18n/catalogue/later/editor';

const RESET_MS = 1600;

// Blocks are highlighted in idle time, in the order they were created (the
// top of the note first), a few milliseconds at a time: an observer per
// block would cost every frame something in a note with thousands of them.
const queue = new Set<() => void>();
let scheduled = false;
const SLICE_MS = 8;

function runQueue() {
  scheduled = false;
  const until = performance.now() + SLICE_MS;
  for (const job of queue) {
    queue.delete(job);
    job();
    if (performance.now() > until) break;
  }
  if (queue.size) schedule();
}

function schedule() {
  if (scheduled) return;
  scheduled = true;
  if (typeof requestIdleCallback === 'function') requestIdleCallback(runQueue, { timeout: 500 });
  else setTimeout(runQueue, 0);
}

/** Runs the job soon, when the page is idle; the answer cancels it. */
function whenIdle(job: () => void): () => void {
  queue.add(job);
  schedule();
  return () => queue.delete(job);
}

export function languageLabel(language: string | null | undefined): string {
  if (!language) return translate('code.plain');
  return findLanguage(language)?.label ?? language;
}

function option(value: string, label: string): HTMLOptionElement {
  const el = document.createElement('option');
  el.value = value;
  el.textContent = label;
  return el;
}

function element(tag: string, className: string, ...children: (Node | string)[]): HTMLElement {
  const e = document.createElement(tag);
  if (className) e.className = className;
  e.append(...children);
  return e;
}

// A prepared block, cloned for each view: far cheaper than building each
// one anew in a note with thousands of blocks. Rebuilt when the interface's
// language changes.
let template: { element: HTMLElement; texts: string } | null = null;

function newBlock(): HTMLElement {
  const texts = [translate('code.lang'), translate('common.copy'), translate('code.copy')];
  const key = texts.join('\n');
  if (template?.texts !== key) {
    const [lang = '', copy = '', copyAria = ''] = texts;
    const arrow = element('span', 'code-lang-arrow', '▾');
    arrow.setAttribute('aria-hidden', 'true');
    const shown = element('span', 'code-lang-shown');
    shown.setAttribute('aria-hidden', 'true');
    const select = element('select', 'code-lang-select', option('', ''));
    select.setAttribute('aria-label', lang);
    const button = element('button', 'code-copy', copy) as HTMLButtonElement;
    button.type = 'button';
    button.setAttribute('aria-label', copyAria);
    button.title = copyAria;
    const status = element('span', 'sr-only');
    status.setAttribute('aria-live', 'polite');
    const header = element(
      'div',
      'code-block-header',
      element('span', 'code-lang-picker', shown, arrow, select),
      element('span', 'code-lang-label'),
      button,
      status,
    );
    header.contentEditable = 'false';
    const layer = element('pre', 'code-highlight');
    layer.setAttribute('aria-hidden', 'true');
    layer.contentEditable = 'false';
    const source = element('pre', 'code-source', element('code', ''));
    const body = element('div', 'code-block-body', layer, source);
    template = { element: element('div', 'code-block', header, body), texts: key };
  }
  return template.element.cloneNode(true) as HTMLElement;
}

interface Controls {
  select: HTMLSelectElement;
  shownLabel: HTMLElement;
  readLabel: HTMLElement;
  copyButton: HTMLButtonElement;
  status: HTMLElement;
  /** The full language list is in the select (built when the picker is first used). */
  filled: boolean;
}

export class CodeBlockView implements NodeView {
  dom: HTMLElement;
  contentDOM: HTMLElement;
  private node: PMNode;
  private readonly layer: HTMLElement;
  private readonly controls: Controls;
  private resetTimer: ReturnType<typeof setTimeout> | null = null;
  private near = false;
  private readonly unwatch: () => void;
  private painted: { text: string; language: string | null } | null = null;

  constructor(
    node: PMNode,
    private readonly view: EditorView,
    private readonly getPos: () => number | undefined,
  ) {
    this.node = node;
    this.dom = newBlock();
    const header = this.dom.firstChild as HTMLElement;
    const body = header.nextSibling as HTMLElement;
    this.layer = body.firstChild as HTMLElement;
    this.contentDOM = (body.lastChild as HTMLElement).firstChild as HTMLElement;
    // The controls come with the block: selects and buttons added to the
    // page later, a few at a time, make the browser revisit all of them
    // (each one costing a layout of the whole note).
    this.controls = this.wireControls(header);
    this.render();
    this.unwatch = whenIdle(() => {
      this.near = true;
      this.paint();
    });
  }

  /** The header's controls in a new block, with their listeners. */
  private wireControls(header: HTMLElement): Controls {
    const picker = header.firstChild as HTMLElement;
    const select = picker.lastChild as HTMLSelectElement;
    const readLabel = picker.nextSibling as HTMLElement;
    const copyButton = readLabel.nextSibling as HTMLButtonElement;
    select.addEventListener('change', () => this.chooseLanguage(select.value));
    // The options are built when the picker is first used: a note with
    // thousands of blocks would otherwise open with tens of thousands of them.
    const fill = () => this.fillOptions();
    select.addEventListener('focus', fill);
    select.addEventListener('pointerdown', fill);
    copyButton.addEventListener('click', () => void this.copy());
    return {
      select,
      shownLabel: picker.firstChild as HTMLElement,
      readLabel,
      copyButton,
      status: header.lastChild as HTMLElement,
      filled: false,
    };
  }

  /** Redraws the highlighting layer when the text or the language changed. */
  private paint() {
    if (!this.near) return;
    const text = this.node.textContent;
    const language = (this.node.attrs.language as string | null) ?? null;
    if (this.painted && this.painted.text === text && this.painted.language === language) return;
    this.painted = { text, language };
    // A final line break shows as an empty last line in the editable text.
    const fragment = highlightFragment(language, text.endsWith('\n') ? `${text}\n` : text);
    if (fragment) {
      this.layer.replaceChildren(fragment);
      this.dom.classList.add('is-highlighted');
    } else {
      this.layer.replaceChildren();
      this.dom.classList.remove('is-highlighted');
    }
  }

  private render() {
    const language = (this.node.attrs.language as string | null) ?? null;
    if (language) this.dom.setAttribute('data-language', language);
    else this.dom.removeAttribute('data-language');
    this.contentDOM.className = language ? `hljs language-${language}` : 'hljs';
    const controls = this.controls;
    const label = languageLabel(language);
    controls.shownLabel.textContent = label;
    controls.readLabel.textContent = label;
    if (controls.filled) {
      controls.filled = false;
      this.fillOptions();
    } else {
      // Until the picker is used it holds the block's own language alone.
      const only = controls.select.firstChild as HTMLOptionElement;
      only.value = findLanguage(language)?.id ?? language ?? '';
      only.textContent = label;
    }
  }

  private fillOptions() {
    const controls = this.controls;
    if (controls.filled) return;
    controls.filled = true;
    const language = (this.node.attrs.language as string | null) ?? null;
    const known = findLanguage(language);
    const { select } = controls;
    select.replaceChildren(option('', translate('code.plain')));
    if (language && !known) select.append(option(language, language));
    for (const l of CODE_LANGUAGES) select.append(option(l.id, l.label));
    select.value = known ? known.id : (language ?? '');
  }

  private chooseLanguage(value: string) {
    const pos = this.getPos();
    if (pos === undefined) return;
    const language = value === '' ? null : value;
    this.view.dispatch(this.view.state.tr.setNodeAttribute(pos, 'language', language));
  }

  private async copy() {
    let text: string;
    try {
      await navigator.clipboard.writeText(this.node.textContent);
      text = translate('common.copied');
    } catch {
      text = translate('code.copyFailed');
    }
    const controls = this.controls;
    controls.copyButton.textContent = text;
    controls.status.textContent = text;
    if (this.resetTimer) clearTimeout(this.resetTimer);
    this.resetTimer = setTimeout(() => {
      this.resetTimer = null;
      controls.copyButton.textContent = translate('common.copy');
      controls.status.textContent = '';
    }, RESET_MS);
  }

  update(node: PMNode): boolean {
    if (node.type !== this.node.type) return false;
    const languageChanged = node.attrs.language !== this.node.attrs.language;
    this.node = node;
    if (languageChanged) this.render();
    this.paint();
    return true;
  }

  stopEvent(event: Event): boolean {
    const target = event.target as globalThis.Node | null;
    return !!target && !this.contentDOM.contains(target) && this.dom.contains(target);
  }

  ignoreMutation(
    mutation: MutationRecord | { type: 'selection'; target: globalThis.Node },
  ): boolean {
    if (mutation.type === 'selection') return false;
    return !this.contentDOM.contains(mutation.target);
  }

  destroy() {
    if (this.resetTimer) clearTimeout(this.resetTimer);
    this.unwatch();
  }
}
