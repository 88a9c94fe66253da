// The import graph of the UI's sources: no file may reach itself through its
// imports (type-only and lazy imports included, so a later edit cannot turn a
// harmless loop into a half-initialised module), and `core/` stays below the
// feature folders. Folders found by convention (section.ts, settingsTab.ts,
// catalogue files) are collected with import.meta.glob, which is no import.
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import ts from 'typescript';
import { expect, it } from 'vitest';

const ROOT = resolve(__dirname, '..');
const SKIP_DIRS = /^(node_modules|dist.*|e2e|public)$/;

/** core/ files that may import feature folders: they put the features together. */
const ASSEMBLERS = [/^core\/App\.tsx$/, /^core\/frame\//, /^core\/routes\.ts$/];
/** Folders every area may use, besides core/. */
const BASE_FOLDERS = new Set(['core', 'i18n']);

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return SKIP_DIRS.test(entry.name) ? [] : sourceFiles(path);
    return /\.tsx?$/.test(entry.name) && !/\.test\.tsx?$|\.d\.ts$/.test(entry.name) ? [path] : [];
  });
}

function specifiers(file: string): string[] {
  const text = readFileSync(file, 'utf8');
  const source = ts.createSourceFile(file, text, ts.ScriptTarget.Latest, false);
  const found: string[] = [];
  const visit = (node: ts.Node) => {
    if (
      (ts.isImportDeclaration(node) || ts.isExportDeclaration(node)) &&
      node.moduleSpecifier &&
      ts.isStringLiteral(node.moduleSpecifier)
    )
      found.push(node.moduleSpecifier.text);
    else if (
      ts.isCallExpression(node) &&
      node.expression.kind === ts.SyntaxKind.ImportKeyword &&
      node.arguments[0] &&
      ts.isStringLiteral(node.arguments[0])
    )
      found.push(node.arguments[0].text);
    ts.forEachChild(node, visit);
  };
  visit(source);
  return found;
}

function resolveImport(from: string, spec: string): string | null {
  if (!spec.startsWith('.')) return null;
  const base = resolve(dirname(from), spec);
  for (const candidate of [base, `${base}.ts`, `${base}.tsx`, join(base, 'index.ts')]) {
    if (/\.tsx?$/.test(candidate) && existsSync(candidate) && statSync(candidate).isFile())
      return candidate;
  }
  return null;
}

const graph = new Map<string, string[]>();
for (const file of sourceFiles(ROOT)) {
  const name = relative(ROOT, file).split('\\').join('/');
  const targets = specifiers(file)
    .map((spec) => resolveImport(file, spec))
    .filter((t): t is string => t !== null)
    .map((t) => relative(ROOT, t).split('\\').join('/'));
  graph.set(name, targets);
}

function cycles(): string[][] {
  const found: string[][] = [];
  const state = new Map<string, 'open' | 'done'>();
  const stack: string[] = [];
  const walk = (node: string) => {
    state.set(node, 'open');
    stack.push(node);
    for (const next of graph.get(node) ?? []) {
      if (state.get(next) === 'open') found.push([...stack.slice(stack.indexOf(next)), next]);
      else if (!state.has(next)) walk(next);
    }
    stack.pop();
    state.set(node, 'done');
  };
  for (const node of [...graph.keys()].sort()) if (!state.has(node)) walk(node);
  return found;
}

it('parses the sources it checks', () => {
  expect(graph.get('core/frame/Frame.tsx')).toContain('core/routes.ts');
  expect(graph.size).toBeGreaterThan(50);
});

it('has no import cycle', () => {
  expect(cycles().map((cycle) => cycle.join(' → '))).toEqual([]);
});

it('keeps core/ below the feature folders, except where the features are put together', () => {
  const wrong = [...graph]
    .filter(([file]) => file.startsWith('core/') && !ASSEMBLERS.some((a) => a.test(file)))
    .flatMap(([file, targets]) =>
      targets
        .filter((t) => t.includes('/') && !BASE_FOLDERS.has(t.split('/')[0]!))
        .map((t) => `${file} → ${t}`),
    );
  expect(wrong).toEqual([]);
});
