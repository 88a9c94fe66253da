// The highlighter with exactly the menu's grammars (the full highlight.js set
// would add several hundred kilobytes to the editor's chunk).
import { createLowlight } from 'lowlight';
import hljs from 'highlight.js/lib/core';
import bash from 'highlight.js/lib/languages/bash';
import c from 'highlight.js/lib/languages/c';
import cpp from 'highlight.js/lib/languages/cpp';
import css from 'highlight.js/lib/languages/css';
import diff from 'highlight.js/lib/languages/diff';
import go from 'highlight.js/lib/languages/go';
import java from 'highlight.js/lib/languages/java';
import javascript from 'highlight.js/lib/languages/javascript';
import json from 'highlight.js/lib/languages/json';
import markdown from 'highlight.js/lib/languages/markdown';
import python from 'highlight.js/lib/languages/python';
import rust from 'highlight.js/lib/languages/rust';
import shell from 'highlight.js/lib/languages/shell';
import sql from 'highlight.js/lib/languages/sql';
import typescript from 'highlight.js/lib/languages/typescript';
import xml from 'highlight.js/lib/languages/xml';
import yaml from 'highlight.js/lib/languages/yaml';

const grammars = {
  python,
  javascript,
  typescript,
  bash,
  shell,
  json,
  yaml,
  sql,
  rust,
  go,
  java,
  c,
  cpp,
  css,
  xml,
  markdown,
  diff,
};

export const lowlight = createLowlight(grammars);

let names: ReadonlyMap<string, string> | null = null;

/**
 * The grammar a fence language stands for, resolved as the highlighter does:
 * a grammar's own name, else one of its aliases ("ts", "py", "yml"), in any
 * letter case. Built on first use from the grammars' own alias lists, so the
 * label always names the grammar that colours the block.
 */
export function grammarName(language: string): string | undefined {
  if (!names) {
    const map = new Map<string, string>();
    for (const [name, grammar] of Object.entries(grammars)) {
      for (const alias of grammar(hljs).aliases ?? []) map.set(alias.toLowerCase(), name);
    }
    // A grammar's own name wins over another grammar's alias, as in highlight.js.
    for (const name of Object.keys(grammars)) map.set(name, name);
    names = map;
  }
  return names.get(language.toLowerCase());
}
