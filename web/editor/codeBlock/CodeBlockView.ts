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

export class CodeBlockView implements NodeView {
  dom: HTMLElement;
  contentDOM: HTMLElement;
  private node: PMNode;
  private readonly select: HTMLSelectElement;
  private readonly shownLabel: HTMLElement;
  private readonly readLabel: HTMLElement;
  private readonly copyButton: HTMLButtonElement;
  private readonly status: HTMLElement;
  private resetTimer: ReturnType<typeof setTimeout> | null = null;

  constructor(
    node: PMNode,
    private readonly view: EditorView,
    private readonly getPos: () => number | undefined,
  ) {
    this.node = node;
    this.dom = document.createElement('div');
    this.dom.className = 'code-block';

    const header = document.createElement('div');
    header.className = 'code-block-header';
    header.contentEditable = 'false';

    const picker = document.createElement('span');
    picker.className = 'code-lang-picker';
    this.shownLabel = document.createElement('span');
    this.shownLabel.className = 'code-lang-shown';
    this.shownLabel.setAttribute('aria-hidden', 'true');
    const arrow = document.createElement('span');
    arrow.className = 'code-lang-arrow';
    arrow.setAttribute('aria-hidden', 'true');
    arrow.textContent = '▾';
    this.select = document.createElement('select');
    this.select.className = 'code-lang-select';
    this.select.setAttribute('aria-label', translate('code.lang'));
    this.select.addEventListener('change', () => this.chooseLanguage(this.select.value));
    // The full list is built when the picker is first used: a note with
    // thousands of blocks would otherwise open with tens of thousands of options.
    const fill = () => this.fillOptions();
    this.select.addEventListener('focus', fill);
    this.select.addEventListener('pointerdown', fill);
    picker.append(this.shownLabel, arrow, this.select);

    this.readLabel = document.createElement('span');
    this.readLabel.className = 'code-lang-label';

    this.copyButton = document.createElement('button');
    this.copyButton.type = 'button';
    this.copyButton.className = 'code-copy';
    this.copyButton.textContent = translate('common.copy');
    this.copyButton.setAttribute('aria-label', translate('code.copy'));
    this.copyButton.title = translate('code.copy');
    this.copyButton.addEventListener('click', () => void this.copy());
    this.status = document.createElement('span');
    this.status.className = 'sr-only';
    this.status.setAttribute('aria-live', 'polite');

    header.append(picker, this.readLabel, this.copyButton, this.status);

    const body = document.createElement('div');
    body.className = 'code-block-body';
    this.layer = document.createElement('pre');
    this.layer.className = 'code-highlight';
    this.layer.setAttribute('aria-hidden', 'true');
    this.layer.contentEditable = 'false';
    const pre = document.createElement('pre');
    pre.className = 'code-source';
    this.contentDOM = document.createElement('code');
    pre.append(this.contentDOM);
    body.append(this.layer, pre);
    this.dom.append(header, body);
    this.render();
    this.unwatch = whenIdle(() => {
      this.near = true;
      this.paint();
    });
  }

  private readonly layer: HTMLElement;
  private near = false;
  private unwatch: () => void;
  private painted: { text: string; language: string | null } | null = null;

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
    const label = languageLabel(language);
    this.shownLabel.textContent = label;
    this.readLabel.textContent = label;
    if (language) this.dom.setAttribute('data-language', language);
    else this.dom.removeAttribute('data-language');
    this.contentDOM.className = language ? `hljs language-${language}` : 'hljs';

    if (this.filled) {
      this.filled = false;
      this.fillOptions();
    } else {
      const known = findLanguage(language);
      this.select.replaceChildren(option(known?.id ?? language ?? '', label));
    }
  }

  private filled = false;

  private fillOptions() {
    if (this.filled) return;
    this.filled = true;
    const language = (this.node.attrs.language as string | null) ?? null;
    const known = findLanguage(language);
    this.select.replaceChildren(option('', translate('code.plain')));
    if (language && !known) this.select.append(option(language, language));
    for (const l of CODE_LANGUAGES) this.select.append(option(l.id, l.label));
    this.select.value = known ? known.id : (language ?? '');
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
    this.copyButton.textContent = text;
    this.status.textContent = text;
    if (this.resetTimer) clearTimeout(this.resetTimer);
    this.resetTimer = setTimeout(() => {
      this.resetTimer = null;
      this.copyButton.textContent = translate('common.copy');
      this.status.textContent = '';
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
